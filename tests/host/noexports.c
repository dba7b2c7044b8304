/* A library that has only one of the module's entry points. */
void DBSync(void) {}
