/*
 * Hands the command line to RunScript and exits with its result.
 */
#include "drive/Script.h"

int main(int argc, char** argv)
{
    return RunScript(argc, argv);
}
