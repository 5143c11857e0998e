// A window manager for the tests, on the X server that DISPLAY names: it grants every move and resize, maximises
// a window that asks for it (the window-state message, or the state set before the window is first shown) by
// giving it the whole screen, and restores it. Says "ready" on standard output once it manages the screen; then
// reads commands on standard input, one a line, each answered with one line:
//   maximise   as the player's click on the title bar's button: the program's window takes the screen ("done")
//   state      {"maximised": bool, "x", "y", "width", "height"} of the program's window
// The program's window is the one top-level window shown.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace {

Display* display = nullptr;
Window root = 0;
Atom netWmState, maximisedVert, maximisedHorz;

struct Managed {
    bool shown = false, maximised = false;
    XWindowChanges normal{};  // the frame to restore
};
std::map<Window, Managed> windows;

bool managerRefused = false;
int OnError(Display*, XErrorEvent* error) {
    if (error->request_code == 2 /* X_ChangeWindowAttributes */ && error->error_code == BadAccess) managerRefused = true;
    return 0;
}

bool AsksToBeMaximised(Window window) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netWmState, 0, 32, False, XA_ATOM, &type, &format, &count, &after, &data) !=
            Success ||
        !data)
        return false;
    bool vert = false, horz = false;
    for (unsigned long i = 0; i < count; ++i) {
        const Atom atom = reinterpret_cast<Atom*>(data)[i];
        vert |= atom == maximisedVert;
        horz |= atom == maximisedHorz;
    }
    XFree(data);
    return vert && horz;
}

void SetMaximised(Window window, bool on) {
    Managed& managed = windows[window];
    if (on == managed.maximised) return;
    if (on) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        managed.normal = {attributes.x, attributes.y, attributes.width, attributes.height, 0, 0, 0};
        // The state first, then the frame, as desktop window managers announce it.
        Atom state[] = {maximisedVert, maximisedHorz};
        XChangeProperty(display, window, netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(state), 2);
        XMoveResizeWindow(display, window, 0, 0, DisplayWidth(display, DefaultScreen(display)),
                          DisplayHeight(display, DefaultScreen(display)));
    } else {
        XChangeProperty(display, window, netWmState, XA_ATOM, 32, PropModeReplace, nullptr, 0);
        XMoveResizeWindow(display, window, managed.normal.x, managed.normal.y, managed.normal.width,
                          managed.normal.height);
    }
    managed.maximised = on;
    // Done once the server has sent the program its events.
    XSync(display, False);
}

Window ProgramWindow() {
    for (const auto& [window, managed] : windows)
        if (managed.shown) return window;
    return 0;
}

void Handle(const XEvent& event) {
    switch (event.type) {
        case MapRequest: {
            const Window window = event.xmaprequest.window;
            windows[window];
            if (AsksToBeMaximised(window)) SetMaximised(window, true);
            XMapWindow(display, window);
            windows[window].shown = true;
            break;
        }
        case ConfigureRequest: {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            XWindowChanges changes{request.x, request.y, request.width, request.height, request.border_width,
                                   request.above, request.detail};
            XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
            break;
        }
        case ClientMessage: {
            const XClientMessageEvent& message = event.xclient;
            if (message.message_type != netWmState) break;
            const auto first = static_cast<Atom>(message.data.l[1]), second = static_cast<Atom>(message.data.l[2]);
            if (first != maximisedVert && first != maximisedHorz && second != maximisedVert &&
                second != maximisedHorz)
                break;
            // 0 takes the state away, 1 adds it, 2 toggles it.
            const long action = message.data.l[0];
            const bool on = action == 2 ? !windows[message.window].maximised : action == 1;
            SetMaximised(message.window, on);
            break;
        }
        case UnmapNotify:
            windows[event.xunmap.window].shown = false;
            break;
        case DestroyNotify:
            windows.erase(event.xdestroywindow.window);
            break;
        default:
            break;
    }
}

void HandleQueued() {
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        Handle(event);
    }
    XFlush(display);
}

void Answer(const std::string& command) {
    const Window window = ProgramWindow();
    if (command == "maximise") {
        if (window) SetMaximised(window, true);
        std::cout << (window ? "done" : "no window") << std::endl;
    } else if (command == "state") {
        nlohmann::json state = nullptr;
        XWindowAttributes attributes;
        if (window && XGetWindowAttributes(display, window, &attributes))
            state = {{"maximised", windows[window].maximised},
                     {"x", attributes.x},
                     {"y", attributes.y},
                     {"width", attributes.width},
                     {"height", attributes.height}};
        std::cout << state.dump() << std::endl;
    } else {
        std::cout << "unknown command" << std::endl;
    }
}

}  // namespace

int main() {
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "no X display\n";
        return 1;
    }
    root = DefaultRootWindow(display);
    netWmState = XInternAtom(display, "_NET_WM_STATE", False);
    maximisedVert = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    maximisedHorz = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    XSetErrorHandler(OnError);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (managerRefused) {
        std::cerr << "another window manager runs\n";
        return 1;
    }
    // Where a program looks for a window manager that understands the window-state message.
    const Window check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom supportingCheck = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    for (const Window on : {root, check})
        XChangeProperty(display, on, supportingCheck, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    Atom supported[] = {netWmState, maximisedVert, maximisedHorz};
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(supported), 3);
    XSync(display, False);
    std::cout << "ready" << std::endl;

    std::string pending;
    pollfd sources[] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        HandleQueued();
        if (poll(sources, 2, -1) < 0) return 1;
        if (sources[1].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (read <= 0) return 0;  // the test has finished with it
            pending.append(buffer, static_cast<size_t>(read));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                // Events that came before the command are the player's past: handled first.
                XSync(display, False);
                HandleQueued();
                Answer(pending.substr(0, end));
            }
        }
    }
}
