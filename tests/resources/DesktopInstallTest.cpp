#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

namespace {

// Installs the desktop component of this build tree into a scratch prefix, as
// `cmake --install` would for a packager, so the checks see the installed layout.
class DesktopInstall : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = std::make_unique<QTemporaryDir>();
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(TONEWELL_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(TONEWELL_BUILD_DIR), QStringLiteral("--component"),
                   QStringLiteral("desktop"), QStringLiteral("--prefix"), prefix_->path()});
    installed_ = install.waitForFinished(60000) && install.exitStatus() == QProcess::NormalExit &&
                 install.exitCode() == 0;
    install_log_ = QString::fromLocal8Bit(install.readAll());
  }
  static void TearDownTestSuite() { prefix_.reset(); }

  void SetUp() override { ASSERT_TRUE(installed_) << install_log_.toStdString(); }

  static QString Installed(const QString& relative) { return prefix_->filePath(relative); }

  static QString EntryPath() { return Installed(QStringLiteral("share/applications/tonewell.desktop")); }

  // The keys of the [Desktop Entry] group; a file that does not start with it yields none.
  static QMap<QString, QString> EntryKeys() {
    QMap<QString, QString> keys;
    QFile file(EntryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool in_entry = false;
    bool first_group = true;
    while (!in.atEnd()) {
      const QString line = in.readLine();
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      if (line.startsWith(QLatin1Char('['))) {
        in_entry = first_group && line == QLatin1String("[Desktop Entry]");
        first_group = false;
        continue;
      }
      const qsizetype equals = line.indexOf(QLatin1Char('='));
      if (in_entry && equals > 0) keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
  }

  static inline std::unique_ptr<QTemporaryDir> prefix_;
  static inline bool installed_ = false;
  static inline QString install_log_;
};

TEST_F(DesktopInstall, EntryStartsTonewellUnderItsNameAndIcon) {
  const QMap<QString, QString> keys = EntryKeys();
  EXPECT_EQ(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
  EXPECT_EQ(keys.value(QStringLiteral("Name")), QStringLiteral("Tonewell"));
  EXPECT_EQ(keys.value(QStringLiteral("Exec")), QStringLiteral("tonewell"));
  EXPECT_EQ(keys.value(QStringLiteral("Icon")), QStringLiteral("tonewell"));
  const QStringList categories = keys.value(QStringLiteral("Categories")).split(QLatin1Char(';'));
  for (const char* category : {"AudioVideo", "Audio", "Midi"})
    EXPECT_TRUE(categories.contains(QLatin1String(category))) << category;
  EXPECT_FALSE(keys.value(QStringLiteral("Comment")).isEmpty());
  // A Japanese comment, read back as Japanese text (not mangled by a wrong encoding).
  EXPECT_TRUE(keys.value(QStringLiteral("Comment[ja]")).contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30FF}]"))));
}

TEST_F(DesktopInstall, EntryPassesTheDesktopFileValidator) {
  const QString validator = QStringLiteral(TONEWELL_DESKTOP_FILE_VALIDATE);
  if (validator.isEmpty() || validator.endsWith(QLatin1String("NOTFOUND")))
    GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
  QProcess validate;
  validate.setProcessChannelMode(QProcess::MergedChannels);
  validate.start(validator, {EntryPath()});
  ASSERT_TRUE(validate.waitForFinished(30000));
  const QString report = QString::fromLocal8Bit(validate.readAll());
  EXPECT_EQ(validate.exitCode(), 0) << report.toStdString();
  EXPECT_TRUE(report.trimmed().isEmpty()) << report.toStdString();  // warnings and hints too
}

TEST_F(DesktopInstall, IconThemeHoldsTheEntrysIconAtEveryInstalledSize) {
  const QString icon_file = EntryKeys().value(QStringLiteral("Icon")) + QStringLiteral(".png");
  const QDir theme(Installed(QStringLiteral("share/icons/hicolor")));
  const QStringList sizes = theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  // The theme's fallback size and a large one for launchers must be there.
  EXPECT_TRUE(sizes.contains(QStringLiteral("48x48")));
  EXPECT_TRUE(sizes.contains(QStringLiteral("256x256")));
  for (const QString& size : sizes) {
    SCOPED_TRACE(size.toStdString());
    const int pixels = size.section(QLatin1Char('x'), 0, 0).toInt();
    const QImage image(theme.filePath(size + QStringLiteral("/apps/") + icon_file));
    EXPECT_EQ(image.size(), QSize(pixels, pixels));
  }
}

// The About box's links, as this build sets them, lead to files that the install puts
// beside the program (unless the build names addresses of its own).
TEST_F(DesktopInstall, AboutBoxLinksLeadToInstalledFiles) {
  // The program itself is not of this component, so its folder may not be there: the path
  // is resolved by its text.
  const QDir program(Installed(QStringLiteral(TONEWELL_INSTALL_BINDIR)));
  const auto resolved = [&](const QString& setting) {
    return QDir::cleanPath(program.absoluteFilePath(setting));
  };
  for (const char* link : {TONEWELL_WEB_LINK, TONEWELL_ICON_LINK}) {
    SCOPED_TRACE(link);
    const QString setting = QString::fromUtf8(link);
    if (setting.contains(QStringLiteral("://"))) continue;
    EXPECT_TRUE(QFileInfo(resolved(setting)).isFile());
  }
}

}  // namespace
