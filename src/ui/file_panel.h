#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/change_signal.h"
#include "base/drive_paths.h"
#include "ui/channel_refs.h"
#include "ui/settings_panel.h"

namespace tavrin {

// FR_CFG_FILE: the path of the watched or written file, its chooser, the
// read-and-delete switch and the file's status.
class FilePanel : public SettingsPanel {
 public:
  FilePanel(QWidget* parent, MainWindow& logic, SettingsModel& settings, ChannelRefs channels,
            const DrivePaths& drive);

 private:
  void choose_file();
  void show_status();

  ChannelRefs channels_;
  const DrivePaths& drive_;
  QLineEdit* INP_FILE_DIR;
  QPushButton* chooser_;
  QCheckBox* SW_FILE_READ_ERASE;
  QLabel* direction_;
  QLabel* AFF_FILE_STATUS;
  ChangeSignal::Connection connection_;
};

}  // namespace tavrin
