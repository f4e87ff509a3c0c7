// Process-wide user break flag raised by the interrupt signal and tested by
// the solvers through the checkpoint. The handler is installed with
// sigaction; the host's previous handler is remembered, called after ours
// when it is a function, and put back by VXrestorectrlc.
#pragma once

// Clears the break flag and installs VXcheckuserbreak for SIGINT (once; a
// handler already installed stays).
void VXresetctrlc(void);
// The SIGINT handler: raises the break flag and chains to the host's
// previous handler when that was a function.
void VXcheckuserbreak(int signal_number);
// Current value of the break flag (0 or 1).
int VXcheckctrlc(void);
// Same as VXcheckctrlc.
int vxi_user_break(void);
// Puts the host's previous SIGINT disposition back (when ours is installed)
// and clears the flag.
void VXrestorectrlc(void);
// Raises the flag as the handler would (for drivers and tests).
void vxi_raise_ctrlc(void);
