#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace tonewell {

// The application object, with the window system started. When there is no display to open
// the window on, Qt would abort with a screenful about platform plugins; this prints one
// line that says which display could not be opened and ends the program with exit code 1,
// or, when the command line holds an option that is not known, prints `unknownOption` (see
// UnknownOptionUsage) and ends it with exit code 2, as it would with a display.
std::unique_ptr<QApplication> StartWindowSystem(int& argc, char* argv[], std::string unknownOption);

}  // namespace tonewell
