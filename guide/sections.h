// The sections the main menu opens. Each returns when the reader leaves it,
// unless it ends the Guide through the hand-off.
#pragma once

void RunProgramsSection();
void RunComputerStuffSection();
void RunLettersSection();
void RunCreditsSection();
void RunHandTutorial();
void RunSurprise();
