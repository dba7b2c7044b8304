// A library that uses the application object as the module does, loaded and
// unloaded by tst_ui_unload: loading creates an owned form (which gives Qt a
// clean-up routine and installs the key handling), unloading calls Shutdown.
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

extern "C" __attribute__((visibility("default"))) void ProbeLoad()
{
    Application()->CreateForm<TForm>();
}

extern "C" __attribute__((visibility("default"))) void ProbeUnload()
{
    Application()->Shutdown();
}
