#pragma once

#include <memory>

#include "ui/detached_window.h"
#include "ui/filter_tables_widget.h"
#include "ui/settings_panel.h"

namespace tavrin {

// FR_CFG_FILTERING: the filter table editor in the main window, and its
// detached window F_DATA_FILTERING ("Data Filtering Configuration").
class FilteringPanel : public SettingsPanel {
 public:
  FilteringPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings, FilterEditor& editor);
  ~FilteringPanel() override;

  DetachedWindow& detached() { return *detached_window_; }

 private:
  FilterEditor& editor_;
  FilterTablesWidget* tables_;
  std::unique_ptr<DetachedWindow> detached_window_;
};

}  // namespace tavrin
