/*
 * Offers a GTK toolkit with web views and native dialogs for saving and opening files. A dialog
 * belongs to the request that `choose` returns; its response is posted to the event loop, where
 * the dialog is torn down before the chosen file is handed on. Views and dialogs share one GLib
 * pump, which each keeps running for as long as it needs GTK's events.
 */
#include <filesystem>
#include <utility>

#include <gtk/gtk.h>

#include "desktop/Owned.h"
#include "desktop/gtk/GlibPump.h"
#include "desktop/gtk/WebKitView.h"
#include "desktop/toolkit/Toolkit.h"
#include "platform/io/Files.h"

namespace desktop {
namespace {

class FileChooser final : public core::Handle::Registration {
public:
    using OnChosen = std::function<void(const std::filesystem::path& file)>;

    FileChooser(GlibPump& pump, GtkFileChooserAction action, const std::string& suggestedName, OnChosen onChosen)
        : _loop(pump.loop()),
          _pumping(pump.keepRunning()),
          _onChosen(std::move(onChosen)),
          _dialog(gtk_file_chooser_native_new(action == GTK_FILE_CHOOSER_ACTION_SAVE ? "Save" : "Open", nullptr, action,
                                              nullptr, nullptr)) {
        if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(_dialog.get()), suggestedName.c_str());
            gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(_dialog.get()), TRUE);
        }
        g_signal_connect(_dialog.get(), "response", G_CALLBACK(onResponse), this);
        gtk_native_dialog_show(GTK_NATIVE_DIALOG(_dialog.get()));
    }

    [[nodiscard]] bool active() const override { return _dialog != nullptr; }

    // Dropping `_outcome` first keeps a posted response from reaching a cancelled chooser.
    // Destroying a native dialog hides it but gives up no reference, so the reset has to follow.
    void cancel() override {
        _outcome = {};
        if (_dialog) {
            gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(_dialog.get()));
            _dialog.reset();
        }
        _pumping = {};
    }

private:
    static void onResponse(GtkFileChooser* dialog, int response, FileChooser* self) {
        const Owned<char, g_free> name(response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(dialog)
                                                                       : nullptr);
        // Posted, because `finish` destroys the dialog whose signal is still being emitted here.
        // Any response but accept gives an empty name, which `finish` takes as no choice.
        self->_outcome = self->_loop.post([self, file = std::string(name ? name.get() : "")] { self->finish(file); });
    }

    void finish(const std::string& file) {
        // With the callback moved to a local, the bytes it holds for saving are freed when this
        // returns, even if the request is kept.
        const auto onChosen = std::exchange(_onChosen, nullptr);
        cancel();
        if (!file.empty()) {
            onChosen(file);
        }
    }

    core::EventLoop& _loop;
    core::Handle _pumping;
    OnChosen _onChosen;
    Owned<GtkFileChooserNative, g_object_unref> _dialog;
    core::Timer _outcome;
};

class GtkToolkit final : public Toolkit {
public:
    explicit GtkToolkit(core::EventLoop& loop) : _pump(loop) {}

    std::shared_ptr<platform::WebView> create(core::Size size) override {
        return std::make_shared<WebKitView>(_pump, size);
    }

    core::Request save(const std::string& suggestedName, core::Bytes contents) override {
        return choose(GTK_FILE_CHOOSER_ACTION_SAVE, suggestedName,
                      [bytes = std::move(contents)](const auto& file) { platform::writeFileAtomically(file, bytes); });
    }

    // A dismissed dialog calls nothing. A file that cannot be read throws from the loop's
    // callback, and `onPicked` is not called.
    core::Request open(std::function<void(const core::Bytes& contents)> onPicked) override {
        return choose(GTK_FILE_CHOOSER_ACTION_OPEN, {}, [deliver = std::move(onPicked)](const auto& file) {
            const auto contents = platform::readFile(file);
            if (!contents) {
                throw std::runtime_error("Cannot read " + file.string());
            }
            deliver(*contents);
        });
    }

private:
    core::Request choose(GtkFileChooserAction action, const std::string& suggestedName,
                         FileChooser::OnChosen onChosen) {
        return core::Request(std::make_shared<FileChooser>(_pump, action, suggestedName, std::move(onChosen)));
    }

    GlibPump _pump;
};

// The settings must come before `gtk_init_check`, which opens the display and would otherwise
// apply the user's locale to the whole process.
bool startGtk() {
    // Pages are painted in software, and the toolkit must leave the game's GL context alone.
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", TRUE);
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", TRUE);
    // X11 is tried first, then whatever other backend GDK has.
    gdk_set_allowed_backends("x11,*");
    gtk_disable_setlocale();
    return gtk_init_check(nullptr, nullptr) != FALSE;
}

}  // namespace
}  // namespace desktop

// A default display means that GDK is already running, so its set-up is not repeated. Returns null
// if no display can be opened.
desktop::Toolkit* createToolkit(core::EventLoop& loop) {
    return gdk_display_get_default() || desktop::startGtk() ? new desktop::GtkToolkit(loop) : nullptr;
}
