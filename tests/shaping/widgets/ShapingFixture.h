#pragma once

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "WindowFixture.h"

namespace tonewell::testing {

// The main window on its effect page, with what the status bar showed and painted, each
// marked with how many driver calls and waits had happened by then.
class ShapingFixture : public WindowFixture {
 protected:
  struct Moment {
    std::string text;
    std::size_t calls;
    bool operator==(const Moment&) const = default;
    friend void PrintTo(const Moment& m, std::ostream* os) {
      *os << '"' << m.text << "\" after " << m.calls << " calls";
    }
  };

  void SetUp() override {
    Start();
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    QObject::connect(form.get(), &TForm1::statusTextChanged, [this](const QString& text) {
      written.push_back({text.toStdString(), driver.Log().size()});
    });
    paintWatch_.fixture = this;
    Find<QLabel>("StatusPanel0")->installEventFilter(&paintWatch_);
    QTest::qWait(0);
    painted.clear();
  }

  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }

  void StartNote() { form->engine().StartNote(); }

  // Short messages as the bytes go out on the wire: "B0 5B 28".
  std::vector<std::string> ShortBytes() const {
    std::vector<std::string> out;
    for (std::uint32_t m : driver.ShortMessages()) {
      char text[16];
      std::snprintf(text, sizeof text, "%02X %02X %02X", m & 0xFF, (m >> 8) & 0xFF, (m >> 16) & 0xFF);
      out.emplace_back(text);
    }
    return out;
  }

  std::vector<Moment> written;
  std::vector<Moment> painted;

 private:
  struct PaintWatch : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        fixture->painted.push_back({static_cast<QLabel*>(watched)->text().toStdString(),
                                    fixture->driver.Log().size()});
      }
      return false;
    }
    ShapingFixture* fixture = nullptr;
  };
  PaintWatch paintWatch_;
};

inline const std::string kSending = "エクスクルーシブメッセージ送信中";
inline const std::string kSent = "エクスクルーシブメッセージ送信完了";

}  // namespace tonewell::testing
