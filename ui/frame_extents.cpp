// SPDX-License-Identifier: MIT
#include "ui/frame_extents.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace bindora {

namespace {

// A window manager answers within a few milliseconds; one that does not answer at all
// must not hold up the start for longer than this.
constexpr auto answerWait = std::chrono::milliseconds(250);
// The answer property is re-read every 2 ms until answerWait runs out, so there are at most 125
// polls before giving up, and fewer when the round trips themselves take time.
constexpr auto pollInterval = std::chrono::milliseconds(2);

// Replies from xcb are allocated with malloc and must be released with free; this deleter lets
// unique_ptr do that on every return path.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// With only_if_exists set to 0 the name is interned even if no client has used it yet; a failed
// request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property, empty when it is absent or of another type.
std::vector<uint32_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                               xcb_atom_t type) {
    // The length is counted in 32-bit units, so up to 1024 values are fetched, and delete is 0 so
    // reading leaves the property in place.
    const auto cookie = xcb_get_property(connection, 0, window, name, type, 0, 1024);
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    // When the stored type differs, the reply carries the actual type and no value bytes, so this
    // check returns empty rather than misreading them.
    if (!reply || reply->type != type || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 16 bytes become 4 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    const ReplyPtr<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    // XCB_WINDOW_NONE tells the caller the geometry request failed.
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// A running EWMH window manager that takes frame-extent requests.
bool managerAnswersRequests(xcb_connection_t* connection, xcb_window_t root,
                            xcb_atom_t requestAtom) {
    const auto checkWindow =
        property(connection, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    // Without the check window on the root no compliant manager is running, so no request is sent
    // at all.
    if (checkWindow.empty()) return false;
    const auto supported =
        property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), requestAtom) != supported.end();
}

}  // namespace

std::optional<QMargins> frameExtentsBeforeMapping(QWidget& window) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());  // creates the native window
    const xcb_window_t root = rootOf(connection, id);
    const xcb_atom_t requestAtom = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extentsAtom = atom(connection, "_NET_FRAME_EXTENTS");
    // Both atoms are interned before this check, so a missing root or manager still costs those
    // round trips.
    if (root == XCB_WINDOW_NONE || !managerAnswersRequests(connection, root, requestAtom)) {
        return std::nullopt;
    }

    // Value-initialised so the sequence and every data word start at zero; only window and type
    // are filled in.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = requestAtom;
    // Sent to the root with the substructure masks and propagate 0, the way EWMH client messages
    // are addressed to the window manager.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);

    // A do-while makes at least one read even if the wait has already passed.
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    do {
        // Left, right, top, bottom, in device pixels.
        const auto extents = property(connection, id, extentsAtom, XCB_ATOM_CARDINAL);
        // Anything other than four values means the manager has not set the property yet, so
        // polling continues.
        if (extents.size() == 4) {
            // Device pixels become logical ones: at ratio 2, an extent of 5 gives lround(2.5) = 3.
            const double ratio = window.devicePixelRatioF();
            const auto logical = [ratio](uint32_t pixels) {
                return static_cast<int>(std::lround(pixels / ratio));
            };
            // EWMH orders the values left, right, top, bottom, while QMargins takes left, top,
            // right, bottom, hence indices 0, 2, 1, 3.
            return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]),
                            logical(extents[3]));
        }
        std::this_thread::sleep_for(pollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    // No answer within answerWait: the caller gets no extents.
    return std::nullopt;
}

}  // namespace bindora
