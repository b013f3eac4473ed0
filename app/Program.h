#pragma once
// The main program of Brindlow: initialise the application, have it create the main form, run it.
void Brindlow();
