// The program's run on SDL, from start to exit code.
#pragma once

// Starts SDL and the speaker, runs ProgramMain and returns its exit code
// (that of HostExit or HostRuntimeError; 0 when it returns). Reads the
// SDL_VIDEODRIVER and SDL_AUDIODRIVER settings of the environment as SDL does.
int RunSdlProgram();
