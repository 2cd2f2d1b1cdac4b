#pragma once

#include <QSystemTrayIcon>

#include "presenters/main_window.h"

namespace tavrin {

// The tray icon over QSystemTrayIcon: a click or a double click on it is the
// tray click of the main window.
class QtTrayIcon : public TrayView {
 public:
  explicit QtTrayIcon(MainWindow& logic);

  bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
  void add_icon(const std::string& tip) override;
  void remove_icon() { icon_.hide(); }
  void set_icon(const QIcon& icon) { icon_.setIcon(icon); }

 private:
  QSystemTrayIcon icon_;
};

// The program's own icon, drawn as a vector.
QIcon program_icon();

}  // namespace tavrin
