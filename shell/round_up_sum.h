#pragma once
// The rounding of the contract sum: an amount is raised to the next whole
// unit when its fraction is more than one tenth and cut to its whole units
// otherwise. X + 0.9 is formed in 80-bit extended precision, with the
// extended constant nearest to 0.9 (a little below it), and truncated
// towards zero.

long double RoundUpSum(long double X);
