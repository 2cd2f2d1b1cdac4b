#pragma once

#include <QIcon>
#include <functional>

#include "presenters/skin.h"
#include "ui/main_window_widget.h"

namespace tavrin {

// The main window's controls as a skin sees them, found by their control
// names: positions in twips, colours as colour values, captions, tool tips,
// visibility and pictures. The window itself is F_MAIN: its title, place,
// width and colours, its tray tip and its icon.
class SkinControls : public SkinView {
 public:
  SkinControls(MainWindowWidget& window, Application& app, MainWindow& logic,
               std::function<void(const QIcon&)> icon_changed);

  std::vector<int> elements(const std::string& name) const override;
  std::optional<SkinLook> look(const SkinControl& control) const override;
  void set_look(const SkinControl& control, const SkinLook& look,
                const std::vector<SkinField>& fields) override;
  bool set_picture(const SkinControl& control, SkinPicture picture,
                   const std::string& bytes) override;
  void keep_reachable() override;

 private:
  QWidget* find(const SkinControl& control) const;
  void set_window_look(const SkinLook& look, const std::vector<SkinField>& fields);

  MainWindowWidget& window_;
  Application& app_;
  MainWindow& logic_;
  std::function<void(const QIcon&)> icon_changed_;
};

}  // namespace tavrin
