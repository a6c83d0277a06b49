#include "ui/form1_controls.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <string_view>

#include "assets/pictures.h"
#include "core/dissociation_class.h"
#include "ui/clickable_label.h"
#include "ui/colour_conversion.h"
#include "ui/field_edit.h"
#include "ui/form_layout.h"
#include "ui/frame_box.h"
#include "ui/line_widget.h"
#include "ui/picture_box.h"
#include "ui/window_fonts.h"

namespace bindora {

namespace {

using ControlMap = std::map<std::string_view, QWidget*>;

// Of the option group only the selected button is a tab stop; the others still take the focus
// when clicked.
void keepTabStopOnSelection(QRadioButton& option) {
    const auto follow = [&option](bool selected) {
        option.setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    };
    follow(option.isChecked());
    QObject::connect(&option, &QRadioButton::toggled, &option, follow);
}

class Builder {
  public:
    explicit Builder(QWidget& window) : window_(window) {}

    Form1Controls build() {
        addFrames();
        addTextBoxes();
        addLabels();
        addOptions();
        addButton();
        addPictures();
        addLines();
        describeTextBoxes();
        applyStacking();
        applyTabOrder();
        return controls_;
    }

  private:
    QWidget& container(const char* name) { return name ? *byName_.at(name) : window_; }

    template <typename Widget>
    Widget* place(Widget* widget, const char* name, const TwipsRect& rect) {
        widget->setObjectName(QString::fromUtf8(name));
        widget->setGeometry(pixelRect(rect));
        byName_[name] = widget;
        return widget;
    }

    void addFrames() {
        for (const layout::FrameSpec& spec : layout::frames) {
            const QString caption = QString::fromUtf8(spec.caption);
            auto* frame = new FrameBox(caption, windowFont(fonts::frameCaption),
                                       toQColor(layout::frameCaptionColour), &window_);
            place(frame, spec.name, spec.rect);
            frame->setAccessibleName(caption);
        }
    }

    void addTextBoxes() {
        for (const layout::TextBoxSpec& spec : layout::textBoxes) {
            auto* box = place(new FieldEdit(&window_), spec.name, spec.rect);
            box->setFont(windowFont(spec.font));
            if (spec.fore) setWidgetColour(*box, QPalette::Text, *spec.fore);
            if (spec.back) setWidgetColour(*box, QPalette::Base, *spec.back);
            controls_.textBoxes[static_cast<std::size_t>(spec.box)] = box;
        }
    }

    void addLabels() {
        for (const layout::LabelSpec& spec : layout::labels) {
            QWidget& parent = container(spec.container);
            QLabel* label = spec.command ? new ClickableLabel(&parent) : new QLabel(&parent);
            place(label, spec.name, spec.rect);
            label->setText(QString::fromUtf8(spec.caption));
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setFont(windowFont(spec.font));
            label->setAutoFillBackground(true);  // opaque, like every label of the window
            if (spec.fore) setWidgetColour(*label, QPalette::WindowText, *spec.fore);
            if (spec.tooltip) {
                label->setToolTip(QString::fromUtf8(spec.tooltip));
                label->setAccessibleDescription(label->toolTip());
            }
        }
        controls_.Label13 = static_cast<QLabel*>(byName_.at("Label13"));
        controls_.Label13->setAccessibleDescription(layout::adviceLineDescription);
        controls_.Label11 = static_cast<ClickableLabel*>(byName_.at("Label11"));
        controls_.Label5 = static_cast<ClickableLabel*>(byName_.at("Label5"));
        controls_.Label11->setAccessibleName(controls_.Label11->text());
        controls_.Label5->setAccessibleName(controls_.Label5->text());
    }

    // The four option buttons are the only ones on the window, so as siblings they form one
    // exclusive group by themselves; the arrow keys move the selection within it.
    void addOptions() {
        for (const layout::OptionSpec& spec : layout::options) {
            auto* option = place(new QRadioButton(&window_), spec.name, spec.rect);
            option->setText(QString::fromUtf8(spec.caption));
            option->setFont(windowFont(layout::optionFont));
            option->setChecked(spec.selected);
            option->setToolTip(QString::fromUtf8(spec.tooltip));
            option->setAccessibleName(option->text());
            option->setAccessibleDescription(option->toolTip());
            option->setAutoExclusive(true);
            keepTabStopOnSelection(*option);
            controls_.options[static_cast<std::size_t>(spec.option)] = option;
        }
    }

    void addButton() {
        const layout::ButtonSpec& spec = layout::calculateButton;
        auto* button = place(new QPushButton(&window_), spec.name, spec.rect);
        button->setText(QString::fromUtf8(spec.caption));
        button->setFont(windowFont(spec.font));
        // Neither default nor cancel button: Enter and Escape do not press it.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setAccessibleName(button->text());
        controls_.Command1 = button;
    }

    void addPictures() {
        std::size_t index = 0;
        for (const layout::PictureSpec& spec : layout::pictures) {
            auto* picture = place(new PictureBox(&window_), spec.name, spec.rect);
            // Picture1 to Picture4 show the classes' curves in option order, drawn now; the
            // About panel, hidden at start, gets its picture when first shown.
            if (index < dissociationClasses.size()) {
                picture->setImage(assets::thumbnail(static_cast<int>(index)));
            }
            picture->setHidden(!spec.visible);
            picture->setAccessibleName(QString::fromUtf8(spec.accessibleName));
            picture->setAccessibleDescription(QString::fromUtf8(spec.accessibleDescription));
            controls_.pictures[index++] = picture;
        }
    }

    void addLines() {
        const QColor colour = toQColor(layout::lineColour);
        for (const layout::LineSpec& spec : layout::lines) {
            const QPoint from(pixels(spec.x1), pixels(spec.y1));
            const QPoint to(pixels(spec.x2), pixels(spec.y2));
            auto* line = new LineWidget(from, to, colour, &container(spec.container));
            line->setObjectName(QString::fromUtf8(spec.name));
            line->setAccessibleName(QString::fromUtf8(spec.accessibleName));
            byName_[spec.name] = line;
        }
    }

    // A screen reader announces a box by the caption above it and that caption's tooltip.
    void describeTextBoxes() {
        for (const layout::TextBoxSpec& spec : layout::textBoxes) {
            auto* caption = static_cast<QLabel*>(byName_.at(spec.captionLabel));
            QWidget* box = byName_.at(spec.name);
            caption->setBuddy(box);
            box->setAccessibleName(caption->text());
            box->setAccessibleDescription(caption->toolTip());
        }
    }

    // Raising from the bottom of each list up leaves the first name on top.
    template <std::size_t N>
    void stack(const std::array<const char*, N>& topmostFirst) {
        for (auto name = topmostFirst.rbegin(); name != topmostFirst.rend(); ++name) {
            byName_.at(*name)->raise();
        }
    }

    void applyStacking() {
        stack(layout::windowStacking);
        stack(layout::frame2Stacking);
        stack(layout::frame3Stacking);
    }

    void applyTabOrder() {
        for (std::size_t i = 1; i < layout::tabOrder.size(); ++i) {
            QWidget::setTabOrder(byName_.at(layout::tabOrder[i - 1]),
                                 byName_.at(layout::tabOrder[i]));
        }
    }

    QWidget& window_;
    ControlMap byName_;
    Form1Controls controls_;
};

}  // namespace

Form1Controls buildForm1Controls(QWidget& window) {
    return Builder(window).build();
}

}  // namespace bindora
