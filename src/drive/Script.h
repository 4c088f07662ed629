#pragma once

// The whole of tessbrook-drive: reads its flags, then plays the script. Returns the exit status.
int RunScript(int argc, char** argv);
