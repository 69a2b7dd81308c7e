/*
 * Turns pointer events on a display object into synthetic GDK events for an off-screen widget. The
 * listeners share one `WidgetPointer`, which lives as long as they do and remembers the last place
 * and whether the button is down, since the events sent later depend on both. Stage positions are
 * first mapped into the node's own coordinates.
 */
#include "desktop/gtk/WidgetPointer.h"

#include <memory>

#include "desktop/Owned.h"

namespace desktop {
namespace {

using Event = Owned<GdkEvent, gdk_event_free>;

class WidgetPointer {
public:
    WidgetPointer(const platform::DisplayObject& node, GtkWidget* widget) : _node(node), _widget(widget) {}

    // The move comes first because `sendButton` has no position of its own and uses the `_place`
    // set there.
    void press(core::Point position) {
        move(position);
        sendButton(GDK_BUTTON_PRESS);
    }

    void move(core::Point position) {
        _place = _node.transformToStage().invert(position);
        const auto event = make(GDK_MOTION_NOTIFY);
        describe(event->motion);
        gtk_widget_event(_widget, event.get());
    }

    // Does nothing without a press, so a `pointerUp` after `leave` sends no second release.
    void release() {
        if (_pressed) {
            sendButton(GDK_BUTTON_RELEASE);
        }
    }

    /// The node will not hear the end of a press that leaves it, so it ends here, outside the page.
    void leave() {
        _place = {-1, -1};
        release();
    }

    void scroll(core::Point position, core::Point notches) {
        move(position);
        const auto event = make(GDK_SCROLL);
        describe(event->scroll);
        event->scroll.direction = GDK_SCROLL_SMOOTH;
        event->scroll.delta_x = notches.x;
        event->scroll.delta_y = notches.y;
        gtk_widget_event(_widget, event.get());
    }

private:
    [[nodiscard]] Event make(GdkEventType type) const {
        Event event(gdk_event_new(type));
        // `gdk_event_free` gives up a reference to the window, so the event needs one of its own.
        event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(_widget)));
        auto* mouse = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(_widget)));
        gdk_event_set_device(event.get(), mouse);
        gdk_event_set_source_device(event.get(), mouse);
        return event;
    }

    template <class Fields>
    void describe(Fields& fields) const {
        // Milliseconds cut to 32 bits, which wrap after about 49 days.
        fields.time = static_cast<guint32>(g_get_monotonic_time() / G_TIME_SPAN_MILLISECOND);
        fields.x = fields.x_root = _place.x;
        fields.y = fields.y_root = _place.y;
        fields.state = _pressed ? GDK_BUTTON1_MASK : 0;
    }

    void sendButton(GdkEventType type) {
        const auto event = make(type);
        describe(event->button);
        event->button.button = GDK_BUTTON_PRIMARY;
        // Changed only after `describe`, because GDK's state tells what was held before the event:
        // a press carries 0 and its release carries the button's mask.
        _pressed = type == GDK_BUTTON_PRESS;
        gtk_widget_event(_widget, event.get());
    }

    // Neither is owned, so both must live for as long as the listeners can be called.
    const platform::DisplayObject& _node;
    GtkWidget* _widget;
    core::Point _place;
    bool _pressed = false;
};

}  // namespace

core::Handles forwardPointer(platform::DisplayObject& node, GtkWidget* widget) {
    const auto pointer = std::make_shared<WidgetPointer>(node, widget);
    core::Handles listeners;
    listeners += node.pointerDown.connect([pointer](const auto& event) { pointer->press(event.position); });
    listeners += node.pointerMove.connect([pointer](const auto& event) { pointer->move(event.position); });
    listeners += node.pointerUp.connect([pointer](const auto&) { pointer->release(); });
    listeners += node.pointerOut.connect([pointer] { pointer->leave(); });
    listeners += node.wheel.connect([pointer](const auto& event) { pointer->scroll(event.position, event.wheel); });
    return listeners;
}

}  // namespace desktop
