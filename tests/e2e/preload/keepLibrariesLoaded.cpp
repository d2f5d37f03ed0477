// Preloaded into the program by the sanitizer build's end-to-end runs. At exit, Xlib's display
// close unloads Mesa's DRI driver, and the small blocks the driver keeps for good then look leaked:
// the driver's globals that hold them are gone, and so are the names a suppression could match.
// A library that stays loaded keeps both, so the leak check judges only the program's own memory.
extern "C" int dlclose(void*) { return 0; }
