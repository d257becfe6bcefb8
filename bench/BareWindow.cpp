// The least a Qt Widgets program with a window of Tonewell's default size does before that
// window is painted: the start-up benchmark times it beside Tonewell, started the same way,
// as the floor that Qt and the window system set.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Bare window")));
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.resize(788, 650);
  window.show();
  return QApplication::exec();
}
