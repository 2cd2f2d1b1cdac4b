/*
 * Builds the file settings panel: a path field and a delete-after-reading check box bound to
 * settings, a chooser button, and a status label fed by the file channel. The binder ties each
 * control to its setting name, and a change of the path refreshes both tool tips. When a file
 * channel is given, its status_changed signal runs show_status, which copies the channel's status,
 * colour, reason, title and switch visibility onto the controls. choose_file opens a dialog on the
 * present path and stores the pick through setting_path.
 */
#include "ui/file_panel.h"

#include <QFileDialog>
#include <QFileInfo>

#include "channels/file/file_channel.h"
#include "platform/qt/code_page.h"
#include "platform/qt/window_raising.h"
#include "ui/status_look.h"

namespace tavrin {

namespace {

// A chosen file below the drive root keeps the drive-letter form that
// settings use everywhere ("C:\IN\SCAN.TXT"); any other file keeps its own path.
std::string setting_path(const QString& chosen, const DrivePaths& drive) {
  // The trailing "/" keeps a sibling folder from matching. With root "/d/drive", a file in
  // "/d/drive2/..." does not start with "/d/drive/". Qt's absolute paths always use '/', so one
  // separator is enough for the test.
  const QString root = QFileInfo(to_unicode(drive.root())).absoluteFilePath() + "/";
  const QString file = QFileInfo(chosen).absoluteFilePath();
  // Files outside the root are stored as their absolute path, with Qt's '/' separators.
  if (!file.startsWith(root)) return from_unicode(file);
  // Example: root "/d/drive/" and file "/d/drive/IN/SCAN.TXT" give "IN/SCAN.TXT". That becomes
  // "IN\SCAN.TXT" and then "C:\IN\SCAN.TXT".
  QString relative = file.mid(root.size());
  relative.replace('/', '\\');
  return "C:\\" + from_unicode(relative);
}

}  // namespace

FilePanel::FilePanel(QWidget* parent, MainWindow& logic, SettingsModel& settings,
                     ChannelRefs channels, const DrivePaths& drive)
    : SettingsPanel(parent, "FR_CFG_FILE", "File", 2, logic, settings),
      channels_(channels),
      drive_(drive) {
  direction_ = caption("File Read", 14, 38, 200);
  caption("File path:", 14, 70, 80);
  folder_box_ = place(new QLineEdit(this), "INP_FILE_DIR", "File path", 90, 68, 270, 24);
  binder_.bind_text(folder_box_, "INP_FILE_DIR");
  chooser_ =
      place(new QPushButton("...", this), "B_CHOSE_FILE", "Chose input File", 366, 68, 32, 24);
  connect(chooser_, &QPushButton::clicked, this, [this] { choose_file(); });
  // The tool tips of the field and of its chooser show the whole path.
  binder_.on_change("INP_FILE_DIR", [this] {
    const QString path = to_unicode(binder_.model().get(&FileSection::path));
    folder_box_->setToolTip(path);
    chooser_->setToolTip(path);
  });
  read_erase_switch_ =
      place(new QCheckBox("Delete the file after reading.", this), "SW_FILE_READ_ERASE",
            "Delete the file after reading.", 14, 102, 300, 22);
  binder_.bind_check(read_erase_switch_, "SW_FILE_READ_ERASE");
  caption("Status:", 14, 138, 80);
  status_label_ = place(new QLabel(this), "AFF_FILE_STATUS", "File status", 90, 136, 160, 24);
  status_label_->setAlignment(Qt::AlignCenter);
  status_label_->setFrameShape(QFrame::StyledPanel);
  caption("In the path, DATETIMESEQ makes a new name for each write;\nXPEFILE reads and deletes.",
          14, 172, 390, 40);
  // Without a file channel, nothing is connected and the status label stays empty.
  if (channels_.file != nullptr) {
    connection_ = channels_.file->status_changed.connect([this] { show_status(); });
  }
  // Fills the controls once at start, before any status change is signalled.
  show_status();
}

void FilePanel::show_status() {
  // With no channel, show_status leaves the controls as they are.
  if (channels_.file == nullptr) return;
  const FileChannel& file = *channels_.file;
  status_label_->setText(to_unicode(file.status()));
  show_status_look(status_label_, file.status_colour());
  status_label_->setToolTip(to_unicode(file.status_reason()));
  direction_->setText(to_unicode(file.title()));
  // The channel decides whether the erase switch is offered at all.
  read_erase_switch_->setVisible(file.erase_switch_shown());
}

void FilePanel::choose_file() {
  // F_CHOSE_FILE: opens on the folder of the present path.
  const QString present = to_unicode(drive_.native(binder_.model().get(&FileSection::path)));
  // The dialog starts in the folder of the present path, after drive_.native has converted that
  // path.
  QFileDialog dialog(this, "Chose input File", QFileInfo(present).absolutePath());
  dialog.setObjectName("F_CHOSE_FILE");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // AnyFile also accepts a name that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.selectFile(present);
  dialog.setWindowModality(Qt::ApplicationModal);
  bring_forward(dialog);
  // Cancelling, or accepting with nothing selected, leaves the setting unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // Only the first selected file is kept. It goes through setting_path, so a file under the drive
  // root is stored in drive-letter form.
  binder_.model().set(&FileSection::path, setting_path(dialog.selectedFiles().first(), drive_));
}

}  // namespace tavrin
