// The skin and the configuration sets on the real widgets, offscreen, with the
// skin and set files in a temporary drive root.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "fake_desktop_services.h"
#include "ui/configuration_set_list.h"
#include "ui/desktop_windows.h"
#include "wiring/configuration_sets_wiring.h"
#include "wiring/program.h"
#include "wiring/skin_wiring.h"
#include "wiring/status_wiring.h"

namespace tavrin {
namespace {

// Takes the addresses the program opens instead of a browser.
class OpenedAddresses : public QObject {
  Q_OBJECT

 public:
  // Makes this object the handler for https addresses, so QDesktopServices::openUrl calls open()
  // instead of a browser; the destructor unsets it so later tests are unaffected. Other schemes
  // are not captured.
  OpenedAddresses() { QDesktopServices::setUrlHandler("https", this, "open"); }
  ~OpenedAddresses() override { QDesktopServices::unsetUrlHandler("https"); }
  // Q_INVOKABLE is needed because the handler is reached by the method name given to
  // setUrlHandler, through Qt's meta-object system.
  Q_INVOKABLE void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
  std::vector<std::string> opened;
};

// Keeps only the title of each message shown, in order, so tests check which messages appeared and
// how many.
class CountingMessageBox : public MessageBox {
 public:
  void show(const std::string&, const std::string& title, MessageIcon) override {
    titles.push_back(title);
  }
  std::vector<std::string> titles;
};

// Reads in binary and drops a trailing carriage return, so files ending lines in "\r\n" compare
// line by line without line-end characters; a missing file gives an empty list.
std::vector<std::string> lines_of(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // Every line, the last included, ends in "\r\n".
  for (const std::string& line : lines) file << line << "\r\n";
}

// A picture as a distributor's paint program writes it.
std::string bitmap(QColor colour, QSize size = {20, 20}, const char* format = "BMP") {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format picks the file type, such as "ICO" for the window icon; the bytes are returned as
  // they would lie on disk.
  image.save(&buffer, format);
  return bytes.toStdString();
}

// The desktop program with its skin and sets, started once the test has put its files in place.
class SkinWidgetTest : public ::testing::Test {
 protected:
  // Each test gets its own root, named by process id and test name, so test cases never share
  // files.
  SkinWidgetTest()
      : root_(std::filesystem::temp_directory_path() /
              ("tavrin-skin-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        dir_(root_ / "Velmora.CFG") {
    std::filesystem::create_directories(root_ / "ports");
    std::filesystem::create_directories(dir_);
    // COM1 under ports is a symbolic link to a path that is never created.
    std::filesystem::create_symlink(root_ / "no-device", root_ / "ports" / "COM1");
    write_lines(dir_ / "PASSWORD.TAG", {"01/01/2024 08:00:00"});
    ::setenv("TAVRIN_ROOT", root_.c_str(), 1);
  }
  // The wirings are destroyed before the windows and the program they were built on, the reverse
  // of start(); removal errors are ignored so cleanup cannot fail a test.
  ~SkinWidgetTest() override {
    sets_.reset();
    skin_.reset();
    windows_.reset();
    program_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // The order matters: channels are installed before the windows take their references, the
  // windows exist before the wirings that take them, and the application must start before the
  // windows start and the set list is refreshed.
  void start() {
    program_.emplace(messages_);
    program_->install_channels();
    windows_ = std::make_unique<DesktopWindows>(program_->app, program_->core, program_->processor,
                                                channel_refs(*program_), input_, messages_);
    skin_.emplace(program_->app, program_->core, *windows_, messages_);
    sets_.emplace(program_->app, program_->core, *windows_);
    ASSERT_TRUE(program_->app.start(parse_start_options(""), RunMode::Desktop, nullptr,
                                    root_.string(), windows_->password_host()));
    windows_->start();
    sets_->refresh();
  }

  QWidget& window() { return windows_->window(); }
  template <typename Widget>
  Widget* control(const char* name) {
    // A missing control fails the test but still returns null; ASSERT_ cannot be used here because
    // it needs a function returning void.
    Widget* found = window().findChild<Widget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Clicking first gives the password field focus, then each character arrives as a key press, as
  // a user would type it.
  void type(const char* text) {
    auto* field = control<QLineEdit>("INP_PASS");
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, text);
  }
  // Replaces the fields of a record's line in its file, keeping the rest.
  void edit_line(const char* file, const std::string& record, const std::string& line) {
    std::vector<std::string> lines = lines_of(dir_ / file);
    bool found = false;
    for (std::string& each : lines) {
      // Matching the record name followed by a comma keeps a longer name that begins the same from
      // matching; every matching line is replaced, and an absent record fails before the file is
      // written.
      if (each.starts_with(record + ",")) {
        each = line;
        found = true;
      }
    }
    ASSERT_TRUE(found) << record;
    write_lines(dir_ / file, lines);
  }

  std::filesystem::path root_;
  std::filesystem::path dir_;
  CountingMessageBox messages_;
  testing::ScriptedInputBox input_;
  std::optional<Program> program_;
  std::unique_ptr<DesktopWindows> windows_;
  std::optional<SkinWiring> skin_;
  std::optional<ConfigurationSetsWiring> sets_;
};

TEST_F(SkinWidgetTest, ACaptionAndAPlaceEditedByHandAreShownAfterLoadSkin) {
  start();
  type("SAVE_SKIN");
  EXPECT_EQ(messages_.titles, std::vector<std::string>{"SAVE SKIN CONFIGURATION"});
  EXPECT_EQ(control<QLineEdit>("INP_PASS")->text(), "") << "the word empties the field";
  // The saved file starts with a header line whose field names begin with a quote.
  const std::vector<std::string> buttons = lines_of(dir_ / "SkinMain_Button_CFG.TXT");
  ASSERT_GE(buttons.size(), 2u);
  EXPECT_EQ(buttons[0],
            "'Name,BackColor,PositionLeft,PositionTop,Width,Height,TooTipText,Caption,Visible");

  // Places are stored at 15 units per pixel: left 4500, top 75, width 2250 and height 390 give the
  // rectangle 300, 5, 150, 26 checked below.
  edit_line("SkinMain_Button_CFG.TXT", "Skin_Button_B_SAVE",
            "Skin_Button_B_SAVE,-2147483633,4500,75,2250,390,Keep it\xF1 now,Store,True,");
  type("LOAD_SKIN");
  type("open.settings.panel.ok");
  auto* save = control<QToolButton>("B_SAVE");
  EXPECT_EQ(save->text(), "Store");
  // The test expects the single byte written between "it" and " now" to show as a comma in the
  // tool tip.
  EXPECT_EQ(save->toolTip(), "Keep it, now");
  EXPECT_EQ(save->geometry(), QRect(300, 5, 150, 26));
  EXPECT_TRUE(save->isVisible());
}

TEST_F(SkinWidgetTest, TheTitleTrayTipPicturesAndBuiltInPasswordComeFromTheSkin) {
  // Each file holds a header and one record; "[VERSION]" in the caption is expected to become
  // Application::kVersion in the window title.
  write_lines(
      dir_ / "SkinMain_Frame_CFG.TXT",
      {"header", "Skin_Frame_F_MAIN,0,-2147483633,1500,1500,11655,3000,Acme [VERSION],True,"});
  write_lines(dir_ / "SkinMain_SystemTrayIcon_CFG.TXT",
              {"header", "Skin_SystemTrayIcon_F_MAIN,Acme wedge,"});
  write_lines(dir_ / "SkinMain_Label_CFG.TXT",
              {"header", "Skin_Label_AFF_PASSWORD,0,0,0,0,0,0,,acme.open,False,"});
  write_lines(dir_ / "SkinMain_URLLink_CFG.TXT",
              {"header",
               "Skin_URLLink_URL_SUPPORT,120,6720,1500,330,Write to us,https://acme.example/help,"
               "Acme support,True,"});
  std::ofstream(dir_ / "Skin_Picture_B_ABOUT_ME.BMP", std::ios::binary) << bitmap(Qt::red);
  std::ofstream(dir_ / "Skin_Icon_F_MAIN.ICO", std::ios::binary)
      << bitmap(Qt::blue, {32, 32}, "ICO");
  // A file that is not a picture, which must neither stop start() nor be overwritten when the skin
  // is saved.
  std::ofstream(dir_ / "Skin_Picture_FR_MAIN.BMP", std::ios::binary) << "not a picture";
  start();
  EXPECT_EQ(window().windowTitle().toStdString(), std::string("Acme ") + Application::kVersion);
  EXPECT_EQ(windows_->logic().tray_tip(), "Acme wedge");
  const QImage about = control<QToolButton>("B_ABOUT_ME")->icon().pixmap(QSize(20, 20)).toImage();
  EXPECT_EQ(about.pixelColor(10, 10), QColor(Qt::red));
  const QImage icon = window().windowIcon().pixmap(QSize(32, 32)).toImage();
  EXPECT_EQ(icon.pixelColor(16, 16), QColor(Qt::blue));
  type("acme.open");
  EXPECT_TRUE(program_->app.password_field().configuration_open());
  auto* support = control<QPushButton>("URL_SUPPORT");
  EXPECT_EQ(support->text(), "Acme support");
  EXPECT_EQ(support->toolTip(), "Write to us");
  // Installed just before the click; its destructor unsets the handler at the end of the test.
  OpenedAddresses addresses;
  QTest::mouseClick(support, Qt::LeftButton);
  EXPECT_EQ(addresses.opened, std::vector<std::string>{"https://acme.example/help"});

  // The picture that came is written back as it came; the one that is none is left alone.
  std::filesystem::remove(dir_ / "Skin_Picture_B_ABOUT_ME.BMP");
  type("SAVE_SKIN");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Skin_Picture_B_ABOUT_ME.BMP"));
  EXPECT_EQ(lines_of(dir_ / "Skin_Picture_FR_MAIN.BMP"), std::vector<std::string>{"not a picture"});
  const std::vector<std::string> frames = lines_of(dir_ / "SkinMain_Frame_CFG.TXT");
  // The caption is saved with "[VERSION]" as written, not as the expanded title.
  EXPECT_NE(frames.at(1).find(",Acme [VERSION],"), std::string::npos) << frames.at(1);
}

TEST_F(SkinWidgetTest, AWindowSentOffEveryScreenOrShrunkStaysReachableAndUsable) {
  // Left far off to the left, top far below, and a width and height of zero.
  write_lines(dir_ / "SkinMain_Frame_CFG.TXT",
              {"header", "Skin_Frame_F_MAIN,0,0,-9999999,99999999,0,0,,True,"});
  // A password field record cut short after its place, with negative left and top.
  write_lines(dir_ / "SkinMain_TextBox_CFG.TXT", {"header", "Skin_TextBox_INP_PASS,0,0,-900,-900"});
  start();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame(window().pos(), window().size());
  // Only a 30-pixel strip along the top of the window has to overlap the screen's available area.
  EXPECT_TRUE(screen.intersects(QRect(frame.topLeft(), QSize(frame.width(), 30))))
      << frame.x() << "," << frame.y();
  auto* field = control<QLineEdit>("INP_PASS");
  EXPECT_TRUE(field->isVisible());
  EXPECT_GE(field->width(), 40);
  // The field is expected pulled back to the window's origin and given a usable width.
  EXPECT_EQ(field->pos(), QPoint(0, 0));
  EXPECT_GT(window().width(), field->geometry().right());
  type("open.settings.panel.ok");
  EXPECT_TRUE(program_->app.password_field().configuration_open());
}

TEST_F(SkinWidgetTest, AHugePasswordFieldFarOutStaysOnTheScreenAndTheFileKeepsItsValues) {
  // 90000 units is 6000 pixels at 15 units per pixel, for left, top, width and height alike.
  const std::string hostile = "Skin_TextBox_INP_PASS,0,0,90000,90000,90000,90000,Password,True,";
  write_lines(dir_ / "SkinMain_TextBox_CFG.TXT", {"header", hostile});
  start();
  type("LOAD_SKIN");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  auto* field = control<QLineEdit>("INP_PASS");
  // The field's offset inside the window plus the window's position puts it in the same
  // coordinates as the screen's available geometry.
  const QRect place(
      field->mapToGlobal(QPoint(0, 0)) - window().mapToGlobal(QPoint(0, 0)) + window().pos(),
      field->size());
  EXPECT_TRUE(screen.contains(place))
      << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
  EXPECT_LE(window().height(), screen.height()) << "the locked window";
  EXPECT_LE(window().width(), screen.width());
  type("open.settings.panel.ok");
  EXPECT_TRUE(program_->app.password_field().configuration_open());
  // The clamping is applied to the widgets only; the file keeps the record exactly as written.
  EXPECT_EQ(lines_of(dir_ / "SkinMain_TextBox_CFG.TXT").at(1), hostile);
}

TEST_F(SkinWidgetTest, EachSkinnedControlIsOneControlOfTheWindow) {
  start();
  std::map<QString, int> named;
  // Counts widgets by object name, so two controls made for one skin row would show as a count of
  // 2.
  for (const QWidget* widget : window().findChildren<QWidget*>()) ++named[widget->objectName()];
  for (const SkinTableRow& row : skin_table()) {
    const QString name =
        QString::fromStdString(SkinControl{row.type, row.name, row.index}.control_name());
    EXPECT_LE(named[name], 1) << name.toStdString();
    // Rows without an index are also checked as array elements, name(0) to name(19).
    if (row.index) continue;
    for (int index = 0; index < 20; ++index) {
      const QString element = QString("%1(%2)").arg(row.name).arg(index);
      EXPECT_LE(named[element], 1) << element.toStdString();
    }
  }
}

TEST_F(SkinWidgetTest, ChoosingASetFromTheListReplacesTheActiveConfiguration) {
  // Set A's general file has 45 lines, all empty but two.
  std::vector<std::string> general(45, "");
  general[3] = "from set A";  // INP_PREFIX
  general[35] = " 1 ";
  write_lines(dir_ / "CFGB_A_GENERAL.CFG", general);
  // The set's list file gives the text the list shows for it.
  write_lines(dir_ / "CFGB_A_CFGLISTBOX.TXT", {"Line A"});
  start();
  auto* list = control<ConfigurationSetList>("LST_MULTI_CFG");
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->list_text(), ConfigurationSetList::kCaption);
  list->showPopup();
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->itemText(0), "Line A");
  list->hidePopup();
  // Typing and arrow keys on the closed list must not choose the set; only the activated signal
  // does.
  QTest::keyClicks(list, "L");
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(program_->app.settings().get(&ProcessingSection::prefix), "")
      << "keys on the closed list choose nothing";
  // Emitting activated(0) chooses the first set as a click in the popup would.
  list->activated(0);
  EXPECT_EQ(list->list_text(), "Line A");
  EXPECT_EQ(program_->app.settings().get(&ProcessingSection::prefix), "from set A");
  // After the choice the active files without the set's prefix hold the set's contents.
  EXPECT_EQ(lines_of(dir_ / "CFGLISTBOX.TXT"), std::vector<std::string>{"Line A"});
  EXPECT_EQ(lines_of(dir_ / "GENERAL.CFG").at(3), "from set A");
}

}  // namespace
}  // namespace tavrin

#include "skin_widget_test.moc"

namespace tavrin {
namespace {

// The line of `record` in a skin text file, split at its commas.
std::vector<std::string> skin_fields(const std::filesystem::path& file, const std::string& record) {
  for (const std::string& line : lines_of(file)) {
    if (!line.starts_with(record + ",")) continue;
    std::vector<std::string> fields;
    std::stringstream stream(line);
    // Empty fields between commas are kept, but getline yields no empty field after a trailing
    // comma; no matching line gives an empty vector.
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    return fields;
  }
  return {};
}

// Controls laid out inside a panel that was never shown have their places all the same: a
// skin saved and loaded again gives the window that was saved.
TEST_F(SkinWidgetTest, APanelControlIsSavedWhereItStandsAndLoadedThereAgain) {
  start();
  type("SAVE_SKIN");
  // Button: name, back colour, left, top, width, height, ...
  const std::vector<std::string> saved =
      skin_fields(dir_ / "SkinMain_Button_CFG.TXT", "Skin_Button_B_ADD");
  ASSERT_GE(saved.size(), 6u);
  type("open.settings.panel.ok");
  // This button shows the panel holding B_ADD; the test waits until B_ADD is visible and lets
  // pending events run so its geometry is final.
  control<QAbstractButton>("B_CFG_DATA_FILTERING")->click();
  auto* add = control<QWidget>("B_ADD");
  QTRY_VERIFY(add->isVisible());
  QApplication::processEvents();
  const QRect shown = add->geometry();
  // Fields 2 to 5 must equal the shown geometry times 15; a button at 20, 30 sized 100 by 26 would
  // be saved as 300, 450, 1500, 390.
  EXPECT_EQ(std::vector<std::string>(saved.begin() + 2, saved.begin() + 6),
            (std::vector<std::string>{
                std::to_string(shown.left() * 15), std::to_string(shown.top() * 15),
                std::to_string(shown.width() * 15), std::to_string(shown.height() * 15)}));
  // Every control of the window by its name (Qt's own parts share theirs).
  std::map<QString, QRect> places;
  for (const QWidget* each : window().findChildren<QWidget*>()) {
    if (!each->objectName().isEmpty() && !each->objectName().startsWith("qt_")) {
      // Where several widgets share a name, the map keeps the geometry of the last one found.
      places[each->objectName()] = each->geometry();
    }
  }
  type("LOAD_SKIN");
  QApplication::processEvents();
  for (const QWidget* each : window().findChildren<QWidget*>()) {
    if (places.contains(each->objectName())) {
      // After LOAD_SKIN each named control must stand where it stood before; widgets sharing a
      // name are compared with that last recorded place.
      EXPECT_EQ(each->geometry(), places[each->objectName()]) << each->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace tavrin
