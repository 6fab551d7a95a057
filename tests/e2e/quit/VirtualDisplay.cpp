/*
 * Runs a private Xvfb server and talks to it over xcb, so a test can find a process's top-level
 * window, click in it, read its pixels and close it as a window manager would. start() must
 * succeed before any other method: it launches the server, reads the display number the server
 * prints once it accepts connections, and opens the connection m_connection that every later
 * request goes through. Every xcb reply is wrapped by owned(), so it is freed with free on each
 * return path. The destructor closes the connection before it stops the server.
 */
#include "VirtualDisplay.h"

#include "support/TestSupport.h"

#include <QStandardPaths>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// The executable name, looked up on PATH both by isAvailable and by start; an empty lookup result
// means the server cannot be run.
const QString kServer = QStringLiteral("Xvfb");

/// A reply of xcb, freed with `free` as xcb asks.
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Adopts a reply that may be null when the request failed; the wrapper then tests false, and every
// caller uses that as its failure check.
template <class Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace

VirtualDisplay::VirtualDisplay() = default;

// m_connection is still null when start failed before connecting, so the disconnect is skipped
// then; a connection that reported an error is still disconnected here.
VirtualDisplay::~VirtualDisplay() {
    if (m_connection != nullptr) {
        xcb_disconnect(m_connection);
    }
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        // Gives the server five seconds to exit after SIGTERM, then kills it and waits once more
        // with QProcess's default timeout.
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
}

bool VirtualDisplay::isAvailable() {
    return !QStandardPaths::findExecutable(kServer).isEmpty();
}

bool VirtualDisplay::start() {
    // The server picks a free display number and writes it to its standard output when it
    // accepts connections.
    m_server.start(QStandardPaths::findExecutable(kServer),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1024x768x24")});
    // Output is accumulated across polls because the number can arrive in pieces; the wait stops
    // at the first newline or as soon as the server has exited.
    QByteArray output;
    testsupport::waitFor([&] {
        output += m_server.readAllStandardOutput();
        return output.contains('\n') || m_server.state() == QProcess::NotRunning;
    });
    bool isNumber = false;
    // For output "5\n", trimming gives "5" and the display name becomes ":5"; output that parses
    // as a number but has no newline still counts as a failed start.
    const int number = output.trimmed().toInt(&isNumber);
    if (!output.contains('\n') || !isNumber) {
        m_error =
            QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return false;
    }
    m_name = QStringLiteral(":%1").arg(number);
    // A failed connection leaves m_connection set to the errored connection, which the destructor
    // then disconnects.
    m_connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0) {
        m_error = QStringLiteral("cannot connect to the virtual display ") + m_name;
        return false;
    }
    return true;
}

// Interns with only_if_exists 0, so the server creates the atom when it is missing; XCB_ATOM_NONE
// comes back only when no reply arrives. Each call is one round trip, and close() and
// closableWindowOf() repeat them per call.
quint32 VirtualDisplay::atom(const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Looks only at the root window's direct children, in the order the server lists them, and returns
// the first that is viewable, has a _NET_WM_PID equal to pid and lists WM_DELETE_WINDOW among its
// WM_PROTOCOLS; a window lacking any of these is skipped, not an error.
std::optional<quint32> VirtualDisplay::closableWindowOf(qint64 pid) {
    const xcb_atom_t pidAtom = atom("_NET_WM_PID");
    const xcb_atom_t protocolsAtom = atom("WM_PROTOCOLS");
    const xcb_atom_t deleteAtom = atom("WM_DELETE_WINDOW");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr));
    if (!tree) {
        return std::nullopt;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
        const xcb_window_t window = children[index];
        const auto attributes = owned(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            continue;
        }
        const auto owner = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        // The PID is read as at most one 32-bit item, so any length other than 4 bytes means the
        // property is missing or of another type.
        if (!owner || xcb_get_property_value_length(owner.get()) != 4 ||
            *static_cast<const uint32_t*>(xcb_get_property_value(owner.get())) != pid) {
            continue;
        }
        // Reads up to 32 items of WM_PROTOCOLS; the count is bytes divided by the atom size, e.g.
        // 12 bytes give 3 protocols to search.
        const auto protocols = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, protocolsAtom, XCB_ATOM_ATOM, 0, 32),
            nullptr));
        if (!protocols) {
            continue;
        }
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(protocols.get()));
        const int count =
            xcb_get_property_value_length(protocols.get()) / static_cast<int>(sizeof(xcb_atom_t));
        for (int protocol = 0; protocol < count; ++protocol) {
            if (atoms[protocol] == deleteAtom) {
                return window;
            }
        }
    }
    return std::nullopt;
}

// Builds the ICCCM close request: a format-32 ClientMessage whose type is WM_PROTOCOLS, with the
// WM_DELETE_WINDOW atom in the first word and a timestamp in the second. With propagate 0 and an
// empty event mask, the X server delivers it to the client that created the window.
bool VirtualDisplay::close(quint32 window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Checked: the answer tells the server has taken the request. A loaded X server can drop
    // what a client sent just before it hung up, so a sender that leaves at once may lose it.
    const auto error = owned(xcb_request_check(
        m_connection, xcb_send_event_checked(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                             reinterpret_cast<const char*>(&message))));
    // No error means the request was accepted; a destroyed window yields an error reply, so false.
    return !error;
}

// XTest positions the pointer relative to the root window, so the point is first translated from
// window to root coordinates; coordinates outside the int16 range do not survive the casts.
bool VirtualDisplay::clickAt(quint32 window, QPoint point) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const auto onRoot = owned(xcb_translate_coordinates_reply(
        m_connection,
        xcb_translate_coordinates(m_connection, window, root, static_cast<int16_t>(point.x()),
                                  static_cast<int16_t>(point.y())),
        nullptr));
    if (!onRoot) {
        return false;
    }
    const auto fake = [&](uint8_t type, uint8_t detail) {
        return xcb_test_fake_input_checked(m_connection, type, detail, XCB_CURRENT_TIME, root, onRoot->dst_x,
                                           onRoot->dst_y, 0);
    };
    // All three fake events are sent before any check is awaited. Putting the check before &&
    // ensures each cookie is still checked after an earlier failure, and any single failure makes
    // the result false.
    bool taken = true;
    for (const xcb_void_cookie_t cookie :
         {fake(XCB_MOTION_NOTIFY, 0), fake(XCB_BUTTON_PRESS, 1), fake(XCB_BUTTON_RELEASE, 1)}) {
        taken = !owned(xcb_request_check(m_connection, cookie)) && taken;
    }
    return taken;
}

QByteArray VirtualDisplay::pixels(quint32 window, QRect area) {
    // A ZPixmap request with every plane selected; the bytes come back in the server's own pixel
    // layout, with no conversion here.
    const auto image = owned(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(area.x()),
                      static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                      static_cast<uint16_t>(area.height()), ~0U),
        nullptr));
    // The server answers with an error and no reply, for instance when the area reaches outside
    // the window; the caller then gets an empty array.
    if (!image) {
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(xcb_get_image_data(image.get())),
                      xcb_get_image_data_length(image.get()));
}
