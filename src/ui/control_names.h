#pragma once

#include <QString>
#include <QWidget>

namespace tavrin {

// The dynamic property that holds the address a skin gives a link; empty for the built-in one.
inline constexpr const char* kSkinUrlProperty = "skin_url";

// Every control carries its control name as objectName, for skins and tests,
// and an accessible name (its caption or tool tip) for screen readers.
inline void name_control(QWidget* control, const QString& name, const QString& accessible,
                         const QString& tool_tip = QString()) {
  control->setObjectName(name);
  control->setAccessibleName(accessible);
  if (!tool_tip.isEmpty()) control->setToolTip(tool_tip);
}

}  // namespace tavrin
