// Going on at the place of a resume code (story/rules/resume_code.h); the
// code of the place now is kept_place.h's.
#pragma once

// Before graphics start: true when the reader gave a resume code
// (HostResumeCode) and it is good. A wrong code, or one for a page the
// disk does not have, ends the program with status 64 and a line naming the
// code, before any window opens.
bool CheckResumeCode();
// After the start-up, for a good code: the code's page, name and code
// words. (A story file that could not be read before is loaded as any
// other: a damaged one shows its message.)
void TakeResumeCode();
