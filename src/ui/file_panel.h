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
  QLineEdit* folder_box_;
  QPushButton* chooser_;
  QCheckBox* read_erase_switch_;
  QLabel* direction_;
  QLabel* status_label_;
  ChangeSignal::Connection connection_;
};

}  // namespace tavrin
