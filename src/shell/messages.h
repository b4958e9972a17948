#pragma once
// The program's message boxes: a warning of up to three lines, the out-of-memory message and
// the Yes/No question.
namespace dl {

class MessageBoxes;

// Shows a warning of up to three lines, each cut at 31 characters; an absent line is empty.
void ShowAlert(MessageBoxes& boxes, const char* line1, const char* line2 = nullptr,
               const char* line3 = nullptr);
// Shows "Unable to allocate memory".
void ShowOutOfMemory(MessageBoxes& boxes);
// Asks a Yes/No question captioned "Question"; 1 for Yes, else 0.
int AskQuestion(MessageBoxes& boxes, const char* question, bool defaultYes);

}  // namespace dl
