/*
 * Adapts the main window's Qt widgets to the skin interface. find maps a skin control to a widget
 * by object name, with F_MAIN being the window itself. look reads a widget's place in twips, its
 * colours, caption, tool tip, visibility and URL property, and set_look writes back only the
 * fields it is given. Pixels and twips convert at a fixed 15 twips per pixel, and colours go
 * through the skin colour encoding, with a palette role that was never set read as its matching
 * system colour. set_picture loads image bytes as the window icon or a control's picture, and
 * keep_reachable keeps the password field usable and the window on a screen.
 */
#include "ui/skin_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <set>

#include "platform/qt/code_page.h"
#include "presenters/window_reach.h"
#include "ui/control_names.h"
#include "ui/skin_pictures.h"
#include "ui/twips.h"

namespace tavrin {

namespace {

// Twips are integer-divided on the way in, so 100 twips become 6 pixels and read back as 90.
constexpr int kTwipsPerPixel = 15;
// The system colours a control's own palette colours are saved as.
constexpr int kWindowColour = 5;
constexpr int kWindowTextColour = 8;
constexpr int kButtonFaceColour = 15;
constexpr int kButtonTextColour = 18;
// The password field is never made smaller than this, so it can still be typed into, nor
// higher than a few lines.
const QSize kPasswordFieldMinimum(40, 18);
constexpr int kPasswordFieldMaximumHeight = 60;
// Below the field the locked window keeps 1200 twips and its title bar.
constexpr int kLockedStripRoom = 1200 / kTwipsPerPixel + 40;
// Margin in pixels kept between the password field and the screen's edges.
constexpr int kScreenEdge = 8;

// Whether the skin asked for the field; the order of fields and any duplicates in it make no
// difference.
bool has(const std::vector<SkinField>& fields, SkinField field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Maps a palette role to the system colour reported for it: Base to window, Text to window text,
// both WindowText and ButtonText to button text, and every other role to button face.
int system_colour_of(QPalette::ColorRole role) {
  switch (role) {
    case QPalette::Base:
      return kWindowColour;
    case QPalette::Text:
      return kWindowTextColour;
    case QPalette::WindowText:
    case QPalette::ButtonText:
      return kButtonTextColour;
    default:
      return kButtonFaceColour;
  }
}

// A role whose brush was never set on the control reports its system colour, so reading and
// writing the look back keeps it following the desktop; a set brush reports its RGB value.
int64_t colour_value(const QWidget* control, QPalette::ColorRole role) {
  const QPalette& palette = control->palette();
  if (!palette.isBrushSet(QPalette::Active, role))
    return skin_system_colour(system_colour_of(role));
  const QColor colour = palette.color(role);
  return encode_skin_colour(colour.red(), colour.green(), colour.blue());
}

// A system colour gives the control back the desktop's colour for that part.
void set_colour(QWidget* control, QPalette::ColorRole role, int64_t value) {
  const SkinColour colour = decode_skin_colour(value);
  QPalette palette = control->palette();
  // A system colour only clears an explicit colour: a role that was never set is left alone,
  // otherwise the application palette's brush for this control replaces it.
  if (colour.system) {
    if (!palette.isBrushSet(QPalette::Active, role)) return;
    palette.setBrush(role, QApplication::palette(control).brush(role));
  } else {
    palette.setColor(role, QColor(colour.red, colour.green, colour.blue));
    // Filling the background is needed for a background colour to show on widgets that do not fill
    // their own background, such as labels.
    if (role == control->backgroundRole()) control->setAutoFillBackground(true);
  }
  control->setPalette(palette);
}

// Only labels, buttons and group boxes have a caption; any other widget gives an empty string.
QString caption_of(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return QString();
}

void set_caption(QWidget* control, const QString& caption) {
  // The old caption is read before the change so the accessible name can be compared with it.
  const QString old = caption_of(control);
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(caption);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(caption);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(caption);
  } else {
    return;  // a control without a caption
  }
  // A screen reader names the control by its caption where it did before.
  if (!caption.isEmpty() && control->accessibleName() == old) control->setAccessibleName(caption);
}

// Lays out the control's panel even while it was never shown, so that its place is the one
// it is shown at.
void lay_out(QWidget* control) {
  // Ancestors are collected up to, but not including, the top window, then activated from the
  // outermost down, so each inner layout gets the size its parent's layout gives it before it
  // places its children.
  std::vector<QWidget*> ancestors;
  for (QWidget* each = control->parentWidget(); each != nullptr && !each->isWindow();
       each = each->parentWidget()) {
    ancestors.push_back(each);
  }
  for (auto each = ancestors.rbegin(); each != ancestors.rend(); ++each) {
    if (QLayout* layout = (*each)->layout()) layout->activate();
  }
}

// The layout (or the layout within it) that places the control; nullptr when none does.
QLayout* layout_holding(QLayout* layout, const QWidget* control) {
  // Recursion ends at items that hold no layout, for which item->layout() is null.
  if (layout == nullptr) return nullptr;
  for (int index = 0; index < layout->count(); ++index) {
    QLayoutItem* item = layout->itemAt(index);
    if (item->widget() == control) return layout;
    if (QLayout* found = layout_holding(item->layout(), control)) return found;
  }
  return nullptr;
}

// Fields the skin did not name keep the laid-out place; e.g. a skin that sets only Left to 1500
// moves the control to x 100 and leaves its top, width and height as they were.
void set_geometry(QWidget* control, const SkinLook& look, const std::vector<SkinField>& fields) {
  lay_out(control);
  QRect place = control->geometry();
  if (has(fields, SkinField::Left)) place.moveLeft(static_cast<int>(look.left / kTwipsPerPixel));
  if (has(fields, SkinField::Top)) place.moveTop(static_cast<int>(look.top / kTwipsPerPixel));
  if (has(fields, SkinField::Width)) place.setWidth(static_cast<int>(look.width / kTwipsPerPixel));
  if (has(fields, SkinField::Height)) {
    place.setHeight(static_cast<int>(look.height / kTwipsPerPixel));
  }
  // When the converted place equals the current one nothing changes, and the control stays in its
  // layout.
  if (place == control->geometry()) return;
  // A skin that moves a control out of its panel's layout places it itself.
  if (QWidget* parent = control->parentWidget()) {
    // Once taken out of its layout, the control is no longer moved back by the next layout pass.
    if (QLayout* layout = layout_holding(parent->layout(), control)) layout->removeWidget(control);
  }
  // Size limits are widened just enough to admit the new size; a control that had a fixed size
  // keeps one, now at the new size.
  const bool fixed = control->minimumSize() == control->maximumSize();
  control->setMinimumSize(control->minimumSize().boundedTo(place.size()));
  control->setMaximumSize(control->maximumSize().expandedTo(place.size()));
  if (fixed) control->setFixedSize(place.size());
  control->setGeometry(place);
}

}  // namespace

SkinControls::SkinControls(MainWindowWidget& window, Application& app, MainWindow& logic,
                           std::function<void(const QIcon&)> icon_changed)
    : window_(window), app_(app), logic_(logic), icon_changed_(std::move(icon_changed)) {}

QWidget* SkinControls::find(const SkinControl& control) const {
  // Every other control is looked up by control_name among all of the window's descendants; a name
  // with no widget gives nullptr.
  if (control.name == "F_MAIN") return &window_;
  return window_.findChild<QWidget*>(QString::fromStdString(control.control_name()));
}

std::vector<int> SkinControls::elements(const std::string& name) const {
  // Matches object names of the form name(index), with the name escaped so its characters count
  // literally; e.g. for SW_IP_CL_SE, the names SW_IP_CL_SE(0) and SW_IP_CL_SE(1) give 0 and 1.
  const QRegularExpression element("^" + QRegularExpression::escape(QString::fromStdString(name)) +
                                   "\\((\\d+)\\)$");
  // The set returns the indices in ascending order without duplicates.
  std::set<int> indices;
  for (const QWidget* child : window_.findChildren<QWidget*>()) {
    const QRegularExpressionMatch match = element.match(child->objectName());
    if (match.hasMatch()) indices.insert(match.captured(1).toInt());
  }
  return {indices.begin(), indices.end()};
}

std::optional<SkinLook> SkinControls::look(const SkinControl& control) const {
  QWidget* widget = find(control);
  if (widget == nullptr) return std::nullopt;
  SkinLook look;
  // The tray icon has no widget look of its own, so only its tip is reported, taken from the
  // logic; this is reached only when find returned a widget.
  if (control.type == SkinType::SystemTrayIcon) {
    look.caption = logic_.tray_tip();
    return look;
  }
  // An icon control reports a default-constructed look.
  if (control.type == SkinType::Icon) return look;
  const bool window = widget == &window_;
  // Laying out first reports the place the control will be shown at, even if its panel was never
  // shown.
  if (!window) lay_out(widget);
  // For the window, pos() gives the frame's position and size() the client size, while a child's
  // geometry() is relative to its parent.
  const QRect place = window ? QRect(widget->pos(), widget->size()) : widget->geometry();
  look.left = place.left() * kTwipsPerPixel;
  look.top = place.top() * kTwipsPerPixel;
  look.width = place.width() * kTwipsPerPixel;
  look.height = place.height() * kTwipsPerPixel;
  look.fore_colour = colour_value(widget, widget->foregroundRole());
  look.back_colour = colour_value(widget, widget->backgroundRole());
  look.tool_tip = from_unicode(widget->toolTip());
  look.caption = window ? app_.window_title() : from_unicode(caption_of(widget));
  // A child counts as visible when it is not hidden itself, even inside a hidden panel; the window
  // counts only when it is actually shown.
  look.visible = window ? widget->isVisible() : !widget->isHidden();
  // The URL is kept as a dynamic property on the widget and reads as empty when it was never set.
  look.url = from_unicode(widget->property(kSkinUrlProperty).toString());
  return look;
}

void SkinControls::set_look(const SkinControl& control, const SkinLook& look,
                            const std::vector<SkinField>& fields) {
  QWidget* widget = find(control);
  if (widget == nullptr) return;
  if (control.type == SkinType::SystemTrayIcon) {
    logic_.set_tray_tip(look.caption);
    return;
  }
  // The window takes its own subset of fields in set_window_look.
  if (widget == &window_) {
    set_window_look(look, fields);
    return;
  }
  if (has(fields, SkinField::ForeColor)) {
    set_colour(widget, widget->foregroundRole(), look.fore_colour);
  }
  if (has(fields, SkinField::BackColor)) {
    set_colour(widget, widget->backgroundRole(), look.back_colour);
  }
  // Geometry is applied on every call; set_geometry itself ignores the fields it was not given.
  set_geometry(widget, look, fields);
  if (has(fields, SkinField::ToolTip)) widget->setToolTip(to_unicode(look.tool_tip));
  if (has(fields, SkinField::Caption)) set_caption(widget, to_unicode(look.caption));
  if (has(fields, SkinField::Url)) widget->setProperty(kSkinUrlProperty, to_unicode(look.url));
  if (has(fields, SkinField::Visible)) widget->setVisible(look.visible);
}

// The window's height follows its locked or unlocked form; its visibility follows the tray.
void SkinControls::set_window_look(const SkinLook& look, const std::vector<SkinField>& fields) {
  // The title is stored in the application first, then the window shows it.
  if (has(fields, SkinField::Caption)) {
    app_.set_window_title(look.caption);
    window_.show_title();
  }
  if (has(fields, SkinField::ForeColor))
    set_colour(&window_, QPalette::WindowText, look.fore_colour);
  if (has(fields, SkinField::BackColor)) set_colour(&window_, QPalette::Window, look.back_colour);
  if (has(fields, SkinField::Width)) {
    // The width is fixed rather than just resized, so e.g. 9000 twips pins the window at 600
    // pixels; the skin's height is not applied here.
    window_.setFixedWidth(static_cast<int>(look.width / kTwipsPerPixel));
  }
  // The window moves only when both Left and Top are given; either one alone is ignored.
  if (has(fields, SkinField::Left) && has(fields, SkinField::Top)) {
    window_.place(QPoint(static_cast<int>(look.left / kTwipsPerPixel),
                         static_cast<int>(look.top / kTwipsPerPixel)));
  }
}

bool SkinControls::set_picture(const SkinControl& control, SkinPicture picture,
                               const std::string& bytes) {
  QWidget* widget = find(control);
  QPixmap pixmap;
  // A missing control, or bytes that Qt cannot decode as an image, return false and change
  // nothing.
  if (widget == nullptr || !pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                static_cast<uint>(bytes.size()))) {
    return false;
  }
  switch (picture) {
    // The icon goes to the window whichever control named it, and icon_changed_, when set,
    // receives it too.
    case SkinPicture::Icon:
      window_.setWindowIcon(QIcon(pixmap));
      if (icon_changed_) icon_changed_(QIcon(pixmap));
      break;
    case SkinPicture::Pressed:
      // A pressed picture applies only to buttons that draw an icon; on other controls it is
      // ignored, yet the call still returns true.
      if (auto* button = qobject_cast<QAbstractButton*>(widget); button && draws_icon(button)) {
        show_skin_pressed_picture(button, pixmap);
      }
      break;
    case SkinPicture::Picture:
      show_skin_picture(widget, pixmap);
      break;
  }
  return true;
}

// The password field is the only way in and out: it stays usable inside the window, and the
// window stays where its title bar can be reached.
void SkinControls::keep_reachable() {
  // Without an INP_PASS field, only the window placement below runs.
  if (auto* field = window_.findChild<QLineEdit*>("INP_PASS")) {
    QRect place = field->geometry();
    // The field first grows to at least 40 by 18 pixels.
    place.setSize(place.size().expandedTo(kPasswordFieldMinimum));
    // Within one screen, where the window around it (cut below the field when locked) and its
    // frame still fit.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QSize area = screen->availableGeometry().size();
      // The width is cut to the primary screen's available width less four margins, but never
      // below 40 pixels; e.g. on a 1920-pixel area a 3000-pixel field becomes 1888.
      place.setWidth(std::min(
          place.width(), std::max(kPasswordFieldMinimum.width(), area.width() - 4 * kScreenEdge)));
      place.setHeight(std::min(place.height(), kPasswordFieldMaximumHeight));
      // Left and top are pulled in so the right edge stays 24 pixels inside the area and 120
      // pixels stay free below the field; e.g. a 200-pixel field at left 1800 on a 1920 area moves
      // to 1696.
      place.moveLeft(std::min(place.left(), area.width() - place.width() - 3 * kScreenEdge));
      place.moveTop(std::min(place.top(), area.height() - place.height() - kLockedStripRoom));
    }
    // Clamping to non-negative comes last, so on a screen too small for the field it ends at the
    // top left rather than off it.
    place.moveTopLeft(QPoint(std::max(0, place.left()), std::max(0, place.top())));
    field->setGeometry(place);
    field->show();
    const int needed = place.right() + 8;
    // The window widens to hold the field's right edge plus 8 pixels, but is never narrowed here.
    if (window_.width() < needed) window_.setFixedWidth(needed);
  }
  // The available area of every screen, in desktop coordinates, goes to reachable_window together
  // with the window's frame position and minimum width.
  std::vector<DesktopRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.left(), area.top(), area.width(), area.height()});
  }
  const QRect frame(window_.pos(), window_.size());
  const DesktopRect reachable = reachable_window(
      {frame.left(), frame.top(), frame.width(), frame.height()}, screens, window_.minimumWidth());
  // Only a change in width or position is applied.
  if (reachable.width != frame.width()) window_.setFixedWidth(reachable.width);
  if (reachable.left != frame.left() || reachable.top != frame.top()) {
    window_.move(reachable.left, reachable.top);
  }
  // The field itself lies on the screen: the window moves back as far as that needs.
  const QLineEdit* field = window_.findChild<QLineEdit*>("INP_PASS");
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (field == nullptr || screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The field's place on the desktop is the window's client top left plus the field's position
  // inside it.
  const QRect shown(window_.geometry().topLeft() + field->pos(), field->size());
  // Each shift is how far the field, plus an 8-pixel margin, passes the primary area's right or
  // bottom edge; the move never goes past the area's left or top edge.
  const int left_by = std::max(0, shown.right() + kScreenEdge - area.right());
  const int up_by = std::max(0, shown.bottom() + kScreenEdge - area.bottom());
  if (left_by > 0 || up_by > 0) {
    window_.move(std::max(area.left(), window_.x() - left_by),
                 std::max(area.top(), window_.y() - up_by));
  }
}

}  // namespace tavrin
