/* Links the module through its CMake target and calls an export declared in
   its installed header. */
#include <ModuleExports.h>
#include <stdio.h>

int main(void)
{
    const char *error = OrvexLastError();
    printf("OrvexLastError: \"%s\"\n", error ? error : "(null)");
    LibExit();
    return error && error[0] == '\0' ? 0 : 1;
}
