// Kalvori: draw the air column of a wind instrument and compute its input impedance.
#include "startup.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv);
}
