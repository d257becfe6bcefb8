#pragma once

#include <QApplication>
#include <memory>

namespace tonewell {

// The application object, with the window system started. When there is no display to open
// the window on, Qt would abort with a screenful about platform plugins; this prints one
// line that says which display could not be opened and ends the program with exit code 1.
std::unique_ptr<QApplication> StartWindowSystem(int& argc, char* argv[]);

}  // namespace tonewell
