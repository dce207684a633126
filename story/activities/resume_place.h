// Going on at the place of a resume code (story/rules/resume_code.h); the
// code of the place now is kept_place.h's.
#pragma once

// Before graphics start: true when the reader gave a resume code
// (HostResumeCode) and it is good. A wrong code, or one whose page lies in
// a story file the disk does not have, ends the program with status 64 and
// a line naming the code, before any window opens.
bool CheckResumeCode();
// After the start-up, for a good code: the code's page, name and code
// words. A page its story file does not hold ends the program as above.
void TakeResumeCode();
