// Process-wide user break flag raised by the interrupt signal and tested by
// the solvers.
#pragma once

// Clears the break flag and installs VXcheckuserbreak for SIGINT.
void VXresetctrlc(void);
// The SIGINT handler: raises the break flag.
void VXcheckuserbreak(int signal_number);
// Current value of the break flag (0 or 1).
int vxi_user_break(void);
