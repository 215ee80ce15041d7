// ThreadSanitizer's defaults for the stream tests. These tests start PulseAudio daemons and
// recorders (QProcess) while a sound output's loop thread runs and looks for its lost server; by
// default the sanitizer ends the whole run at the first thread started after such a fork, although
// each child replaces itself with the program at once. Races are still reported; an explicit
// TSAN_OPTIONS entry still wins.

extern "C" const char *__tsan_default_options();

extern "C" const char *__tsan_default_options() {
    return "die_after_fork=0";
}
