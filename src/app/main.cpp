// Vantorrick: a furnished room lit by a moving point light, with omnidirectional shadows, a live
// environment probe, a mirror and glass figure, sky, bloom and tone mapping.
#include "Demo.h"

int main() { return runDemo(); }
