// The notices' texts.
#include "notice/notice.h"
#include "platform/launch_choice.h"
#include "platform/runtime_errors.h"

const char* AbsentProgramName(int launchChoice) {
  switch (launchChoice) {
    case LaunchBlurscope:
      return "Blurscope";
    case LaunchSignsmith:
      return "Signsmith";
    case LaunchGizmoworks:
      return "Gizmoworks";
    case LaunchCopyUtility:
      return "The copy utility for Signsmith";
    default:
      return nullptr;
  }
}

namespace {

// What a runtime error says about its file.
std::string RuntimeErrorSentence(const Notice& notice) {
  std::string file = notice.file.empty() ? "A file it needs" : "\"" + notice.file + "\"";
  std::string problem = " could not be read in the disk folder ";
  if (notice.runtimeError == RuntimeErrorFileNotFound) {
    problem = " is missing from the disk folder ";
  }
  if (notice.runtimeError == RuntimeErrorReadPastEnd) {
    problem = " is damaged (it ends too early) in the disk folder ";
  }
  return file + problem + notice.folder + " (Runtime error " + std::to_string(notice.runtimeError) +
         ").";
}

}  // namespace

std::vector<std::string> NoticeParagraphs(const Notice& notice) {
  switch (notice.kind) {
    case NoticeKind::NotOnThisDisk:
      return {notice.program + " is not on this disk.",
              "This copy of Quillory has the Guide and the story Lanternway."};
    case NoticeKind::CannotStart:
      return {notice.program + " cannot start.", notice.path + ": " + notice.reason + "."};
    case NoticeKind::Stopped:
      return {notice.program + " stopped.",
              notice.runtimeError != 0 ? RuntimeErrorSentence(notice) : notice.reason};
    case NoticeKind::DamagedFile:
      if (notice.file.empty()) {
        return {notice.program + " stopped.",
                "A file in the disk folder " + notice.folder + " is damaged."};
      }
      // A fault at a line is damage; any other is what the file could not
      // be used for ("it is not on the disk").
      if (notice.reason.rfind("line ", 0) != 0) {
        return {notice.program + " stopped.", "It could not go on with \"" + notice.file +
                                                  "\" in the disk folder " + notice.folder + ": " +
                                                  notice.reason + "."};
      }
      return {notice.program + " stopped.", "\"" + notice.file + "\" in the disk folder " +
                                                notice.folder + " is damaged (" + notice.reason +
                                                ")."};
  }
  return {};
}

std::string NoticeHint(const Notice& notice) {
  // After these the launcher runs the Guide again; after the others it ends.
  bool goesOn = notice.kind == NoticeKind::NotOnThisDisk || notice.kind == NoticeKind::DamagedFile;
  return goesOn ? "Press ENTER to go back to the Guide." : "Press ENTER to close Quillory.";
}

std::string NoticeText(const Notice& notice) {
  std::string text;
  for (const std::string& paragraph : NoticeParagraphs(notice)) {
    if (!text.empty()) text += ' ';
    text += paragraph;
  }
  return text;
}
