// What the main window shows on the X server of $DISPLAY, written into a folder for a test
// to compare across runs that differ only in their environment (the locale) or their
// command line (the language): the window as the server shows it on each of the three
// pages, every text a widget draws with whether it fits the widget in the font really used,
// and every name a screen reader is given.
//
// Usage: tonewell_window_survey FOLDER [program options]
//   FOLDER/page1.png ... page3.png   the window on each page, the clock panel blacked out
//   FOLDER/texts.tsv                 page, control, fits (1 or 0), text
//   FOLDER/names.tsv                 control, the accessible name of every object of the window
//   FOLDER/tonewell.ini              the settings, read at the start and written at the close
// The window runs over a recording driver and the settings file in FOLDER, with the look
// (font, language) that the program itself takes from its command line and settings.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <cstdio>
#include <filesystem>

#include "RecordingDriver.h"
#include "ScriptedInput.h"
#include "XPixels.h"
#include "app/widgets/ElidedLabel.h"
#include "app/widgets/Language.h"
#include "app/widgets/TForm1.h"
#include "app/widgets/WindowFont.h"
#include "catalogue/widgets/PageButton.h"

namespace {

using tonewell::testing::RecordingDriver;
using tonewell::testing::RecordingNotifier;
using tonewell::testing::ScriptedInput;

// What a button draws of its text: an ampersand stands for the character after it.
QString Drawn(const QString& text) {
  QString drawn;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    drawn += text[i];
  }
  return drawn;
}

bool Fits(const QFontMetrics& metrics, const QString& text, const QRect& room) {
  return metrics.horizontalAdvance(text) <= room.width() && metrics.ascent() <= room.height();
}

// Where a label draws its text, in the window's coordinates.
QRect TextRect(const QLabel* label) {
  const QRect drawn = QFontMetrics(label->font())
                          .boundingRect(label->contentsRect(), static_cast<int>(label->alignment()),
                                        label->text());
  return QRect(label->mapTo(label->window(), drawn.topLeft()), drawn.size());
}

// The texts of the widgets shown now, each with whether it fits the room its widget gives
// it, and labels whose texts run into each other. Page buttons and the tone name cut a long
// tone name short on purpose and show it whole as their tooltip; they are left out.
void ListTexts(QWidget* window, int page, QTextStream& out) {
  const auto line = [&](const QString& control, const QString& text, bool fits) {
    out << page << '\t' << control << '\t' << (fits ? 1 : 0) << '\t' << text << '\n';
  };
  std::vector<const QLabel*> labels;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible() || qobject_cast<tonewell::PageButton*>(widget) != nullptr ||
        qobject_cast<tonewell::ElidedLabel*>(widget) != nullptr) {
      continue;
    }
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->text().isEmpty()) continue;
      line(label->objectName(), label->text(), Fits(metrics, label->text(), label->contentsRect()));
      labels.push_back(label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (button->text().isEmpty()) continue;
      const bool radio = button->inherits("QRadioButton");
      QRect room;
      if (radio || button->inherits("QCheckBox")) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        room = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
      } else {
        // A push or tool button may draw its caption up to its frame, past the padding its
        // style asks for.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        room = button->rect().adjusted(frame, frame, -frame, -frame);
      }
      line(button->objectName(), button->text(), Fits(metrics, Drawn(button->text()), room));
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        line(tabs->objectName(), tabs->tabText(i),
             Fits(metrics, tabs->tabText(i), tabs->tabRect(i).adjusted(4, 0, -4, 0)) &&
                 tabs->tabRect(i).right() < tabs->width());
      }
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      if (list->currentText().isEmpty()) continue;
      QStyleOptionComboBox option;
      option.initFrom(list);
      const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, list);
      line(list->objectName(), list->currentText(), Fits(metrics, list->currentText(), room));
    }
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      if (TextRect(labels[i]).intersects(TextRect(labels[j]))) {
        line(labels[i]->objectName() + QLatin1Char('+') + labels[j]->objectName(),
             labels[i]->text() + QLatin1Char(' ') + labels[j]->text(), false);
      }
    }
  }
}

void ListNames(QAccessibleInterface* node, QTextStream& out) {
  if (node == nullptr) return;
  const QString name = node->text(QAccessible::Name);
  const QObject* object = node->object();
  if (!name.isEmpty()) {
    out << (object != nullptr ? object->objectName() : QString()) << '\t' << name.simplified() << '\n';
  }
  for (int i = 0; i < node->childCount(); ++i) ListNames(node->child(i), out);
}

bool Write(const std::filesystem::path& path, const QString& text) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: tonewell_window_survey FOLDER [program options]\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  tonewell::StartReadingFonts();
  QApplication app(argc, argv);
  QApplication::setFont(tonewell::WindowFont());

  tonewell::SettingsFile settings = tonewell::SettingsFile::Loaded(folder / "tonewell.ini");
  tonewell::InstallLanguage(tonewell::ChooseLanguage(QApplication::arguments(), settings));

  RecordingDriver driver{2};
  ScriptedInput input;
  RecordingNotifier notifier;
  tonewell::TForm1 form({driver, input, driver.sleeper(), notifier, std::move(settings)});
  form.FormCreate();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fputs("the window never came on screen\n", stderr);
    return 1;
  }
  tonewell::testing::XPixels screen;
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  const QWidget* clock = form.findChild<QWidget*>(QStringLiteral("StatusPanel1"));
  QString texts;
  QTextStream textsOut(&texts);
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    // Whatever the page change paints has reached the server by then.
    QTest::qWait(300);
    const std::vector<std::uint32_t> pixels =
        screen.Read(form.winId(), 0, 0, form.width(), form.height());
    if (pixels.empty()) {
      std::fputs("the window could not be read from the server\n", stderr);
      return 1;
    }
    QImage image(form.width(), form.height(), QImage::Format_RGB32);
    for (int y = 0; y < form.height(); ++y) {
      for (int x = 0; x < form.width(); ++x) {
        image.setPixel(x, y, pixels[static_cast<std::size_t>(y * form.width() + x)]);
      }
    }
    // The clock shows the time, in the locale's format.
    QPainter(&image).fillRect(QRect(clock->mapTo(&form, QPoint(0, 0)), clock->size()), Qt::black);
    image.save(QString::fromStdString((folder / ("page" + std::to_string(page + 1) + ".png")).string()));
    ListTexts(&form, page + 1, textsOut);
  }
  QString names;
  QTextStream namesOut(&names);
  ListNames(QAccessible::queryAccessibleInterface(&form), namesOut);
  textsOut.flush();
  namesOut.flush();
  form.close();
  return Write(folder / "texts.tsv", texts) && Write(folder / "names.tsv", names) ? 0 : 1;
}
