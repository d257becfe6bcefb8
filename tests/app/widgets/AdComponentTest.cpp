#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMenuBar>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "WindowFixture.h"
#include "app/SettingsFile.h"

namespace tonewell::testing {
namespace {

// The first two reach the library as SA_DrawMenuItem and SA_InitMenuItem; kPaint is a message that
// must not be passed on.
constexpr std::uint32_t kDrawItem = 0x2B;
constexpr std::uint32_t kMeasureItem = 0x2C;
constexpr std::uint32_t kPaint = 0x0F;

const QString kBesideProgram = QStringLiteral(STANDIN_BESIDE_PROGRAM);
const QString kWithoutInitialize = QStringLiteral(STANDIN_WITHOUT_INITIALIZE);

// A stand-in library as the test sees it: loaded by its full path, it is the very copy the
// program loaded, if the program loaded that file at all.
class StandIn {
 public:
  explicit StandIn(const QString& path) : library_(path) {
    EXPECT_TRUE(library_.load()) << library_.errorString().toStdString();
    // The exports have C linkage, so they resolve under their plain names. Nothing checks these
    // casts: they have to match the signatures in StandInComponent.cpp.
    log_ = reinterpret_cast<const char* (*)()>(library_.resolve("StandIn_Log"));
    reset_ = reinterpret_cast<void (*)()>(library_.resolve("StandIn_Reset"));
    onInitialize_ =
        reinterpret_cast<void (*)(void (*)(void*), void*)>(library_.resolve("StandIn_OnInitialize"));
    // Destroying a QLibrary does not unload the library, so lines and a hook from an earlier test
    // would still be there. Resetting after start-up would lose the SA_Initialize line.
    reset_();
  }

  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    // The text is copied at once, because the pointer leads into the library's own string, which
    // the next recorded call may move.
    std::istringstream lines(log_());
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
  }

  // The hook runs inside SA_Initialize, after that call has been recorded, and stays set until the
  // next reset.
  void OnInitialize(void (*hook)(void*), void* context) { onInitialize_(hook, context); }

 private:
  QLibrary library_;
  const char* (*log_)() = nullptr;
  void (*reset_)() = nullptr;
  void (*onInitialize_)(void (*)(void*), void*) = nullptr;
};

std::string Number(const void* pointer) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(pointer));
}

// The main window started with the component looked for in a folder of the test's choice,
// by default an empty one.
class ComponentTest : public WindowFixture {
 protected:
  FormDependencies Dependencies() {
    FormDependencies deps{driver, midiInput, driver.sleeper(), notifier, SettingsFile::Loaded(SettingsPath())};
    deps.componentFolder = noComponent.path().toStdString();
    return deps;
  }

  void StartWith(const FormDependencies& deps) {
    form = std::make_unique<TForm1>(deps);
    // Connected before FormCreate, so that statusTexts also holds the first text of the start-up.
    QObject::connect(form.get(), &TForm1::statusTextChanged,
                     [this](const QString& text) { statusTexts.push_back(text.toStdString()); });
    form->FormCreate();
  }

  // Gives null when the window made no menu bar, which the cases without a component check for.
  QMenuBar* MainMenu1() const { return form->findChild<QMenuBar*>(QStringLiteral("MainMenu1")); }

  // Sends one of each kind of window message the component could be handed.
  void SendMenuMessages() {
    form->adComponent().WindowMessage(kDrawItem, 1001);
    form->adComponent().WindowMessage(kMeasureItem, 1002);
    form->adComponent().WindowMessage(kPaint, 1003);
  }

  // Static because the hook is a plain function pointer, with the test passed as its context. It
  // needs `form` to be set already, as StartWith does before calling FormCreate.
  static void SeeFlag(void* self) {
    auto* test = static_cast<ComponentTest*>(self);
    test->activeDuringInitialize = test->form->adComponent().Active();
  }

  QTemporaryDir noComponent;
  bool activeDuringInitialize = false;
};

TEST_F(ComponentTest, LibraryBesideTheProgramGetsTheWindowAndAMenuBarOfItsOwn) {
  // If this failed, the window would look in another folder than the one the StandIn opened, and
  // the log would say nothing about it.
  ASSERT_EQ(QFileInfo(kBesideProgram).absolutePath().toStdString(), ProgramFolder().string());
  StandIn standIn(kBesideProgram);
  standIn.OnInitialize(&ComponentTest::SeeFlag, this);
  FormDependencies deps = Dependencies();
  deps.componentFolder = ProgramFolder();
  // Above 2147483647, so the id lies in the upper half of the unsigned range.
  deps.applicationId = 4000000000u;
  StartWith(deps);

  QMenuBar* menu = MainMenu1();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisibleTo(form.get()));
  EXPECT_EQ(standIn.Calls(), std::vector<std::string>{"SA_Initialize(" +
                                                      std::to_string(form->winId()) + "," +
                                                      Number(menu) + ",0,4000000000)"});
  // The component already counts as active while SA_Initialize is running, not just after it has
  // returned.
  EXPECT_TRUE(activeDuringInitialize);
  EXPECT_TRUE(form->adComponent().Active());
  // Start-up tells nothing about the component; the window keeps room for its menu bar.
  EXPECT_EQ(statusTexts.front(), "起動中");
  EXPECT_EQ(statusTexts.back(), "起動完了");
  // 25 pixels more than the 650 of a window without the component.
  EXPECT_EQ(form->frameGeometry().height(), 675);
}

TEST_F(ComponentTest, MenuMessagesReachTheLibraryUntilTheWindowIsDestroyed) {
  StandIn standIn(kBesideProgram);
  FormDependencies deps = Dependencies();
  deps.componentFolder = ProgramFolder();
  StartWith(deps);

  SendMenuMessages();
  form->FormDestroy();
  EXPECT_FALSE(form->adComponent().Active());
  // Sent after the cleanup, these must add nothing to the log, and neither may destroying the
  // form. That leaves four lines: initialize, draw, init item, cleanup.
  SendMenuMessages();
  form.reset();

  const std::vector<std::string> calls = standIn.Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_TRUE(calls[0].starts_with("SA_Initialize(")) << calls[0];
  EXPECT_EQ(calls[1], "SA_DrawMenuItem(1001)");
  EXPECT_EQ(calls[2], "SA_InitMenuItem(1002)");
  EXPECT_EQ(calls[3], "SA_Cleanup()");
}

// Where the library is not loaded, or gives no SA_Initialize, the program runs without a
// component: no menu bar, the smaller window, and the status bar says so at the end.
struct MissingCase {
  const char* name;
  // The folder handed to the program as its own.
  enum { EmptyFolder, WithoutInitialize, RelativeDot } folder;
  // Puts a complete library into the current folder, where the program must not pick it up.
  bool copyIntoCurrentFolder;
  const char* firstStatus;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class MissingComponentTest : public ComponentTest,
                             public ::testing::WithParamInterface<MissingCase> {
 protected:
  // The current folder belongs to the whole process, so it is put back before `current` is deleted
  // with the fixture and before another test runs.
  void TearDown() override { QDir::setCurrent(previousCurrent_); }

  QTemporaryDir current;

 private:
  QString previousCurrent_ = QDir::currentPath();
};

TEST_P(MissingComponentTest, RunsWithoutTheComponent) {
  const MissingCase& c = GetParam();
  // Which copy of the library the program must leave alone.
  QString watched = kBesideProgram;
  FormDependencies deps = Dependencies();
  if (c.folder == MissingCase::WithoutInitialize) {
    deps.componentFolder = QFileInfo(kWithoutInitialize).absolutePath().toStdString();
    watched = kWithoutInitialize;
  }
  // With the copy below, "." names a folder that does hold the library, and still no component may
  // be loaded.
  if (c.folder == MissingCase::RelativeDot) deps.componentFolder = ".";
  if (c.copyIntoCurrentFolder) {
    watched = current.filePath(QFileInfo(kBesideProgram).fileName());
    ASSERT_TRUE(QFile::copy(kBesideProgram, watched));
    ASSERT_TRUE(QDir::setCurrent(current.path()));
  }

  StartWith(deps);
  SendMenuMessages();

  EXPECT_FALSE(form->adComponent().Active());
  EXPECT_EQ(MainMenu1(), nullptr);
  EXPECT_EQ(statusTexts.front(), c.firstStatus);
  // size() is unsigned, so with fewer than two texts the index below would wrap around.
  ASSERT_GE(statusTexts.size(), 2u);
  EXPECT_EQ(statusTexts[statusTexts.size() - 2], "起動完了");
  EXPECT_EQ(statusTexts.back(), "DLLが見つかりません");
  EXPECT_EQ(form->frameGeometry().height(), 650);
  EXPECT_EQ(StandIn(watched).Calls(), std::vector<std::string>{});
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingComponentTest,
    ::testing::Values(
        MissingCase{"NoLibraryInTheProgramsFolder", MissingCase::EmptyFolder, false,
                    "DLLが見つかりません"},
        MissingCase{"LibraryWithoutInitialize", MissingCase::WithoutInitialize, false,
                    "関数アドレスの取得に失敗しました"},
        MissingCase{"LibraryOnlyInTheCurrentFolder", MissingCase::EmptyFolder, true,
                    "DLLが見つかりません"},
        MissingCase{"RelativeFolderNamingTheCurrentFolder", MissingCase::RelativeDot, true,
                    "DLLが見つかりません"}),
    [](const ::testing::TestParamInfo<MissingCase>& param) { return std::string(param.param.name); });

// Section and key match in either case, and 4294967295 is the largest id taken. One more, a
// negative number or trailing letters give the default.
TEST(ApplicationIdTest, ComesFromTheSettingsFileOrIsTheDefault) {
  const struct {
    const char* content;
    std::uint32_t expected;
  } cases[] = {
      {"", kDefaultApplicationId},
      {"[component]\napp_id=77\n", 77},
      {"[Component]\nAPP_ID=4294967295\n", 4294967295u},
      {"[component]\napp_id=4294967296\n", kDefaultApplicationId},
      {"[component]\napp_id=-1\n", kDefaultApplicationId},
      {"[component]\napp_id=12x\n", kDefaultApplicationId},
  };
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("tonewell.ini")).toStdString();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // The temporary stream closes at the end of the statement, so the text is on disk before Load,
    // and opening it truncates the previous case's content.
    std::ofstream(path) << c.content;
    // The braces matter: with parentheses around `path` this line would declare a function.
    SettingsFile file(std::filesystem::path{path});
    file.Load();
    EXPECT_EQ(ReadApplicationId(file), c.expected);
  }
}

}  // namespace
}  // namespace tonewell::testing
