// A desktop notification service for the tests: owns org.freedesktop.Notifications on the session bus that
// DBUS_SESSION_BUS_ADDRESS names, says "ready" on standard output once it does, and writes every notification
// it is asked to show as a JSON line (app, summary, body) to the file named by its one argument.
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <nlohmann/json.hpp>

namespace {

// Setup runs in a fixed order: the output file is opened, the object is registered on the bus, and
// only then is the name requested, so a client that finds the name can already call the object.
// After that the main loop drives everything, running the name callbacks and OnCall one at a time
// on the main thread, which is why the file and the id counter they share need no lock.
constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// GDBus checks calls against this description before OnCall sees them, so the argument positions
// and types read there must match it.
constexpr const char* kInterface = R"(<node><interface name='org.freedesktop.Notifications'>
  <method name='Notify'>
    <arg direction='in' type='s'/><arg direction='in' type='u'/><arg direction='in' type='s'/>
    <arg direction='in' type='s'/><arg direction='in' type='s'/><arg direction='in' type='as'/>
    <arg direction='in' type='a{sv}'/><arg direction='in' type='i'/><arg direction='out' type='u'/>
  </method>
  <method name='CloseNotification'><arg direction='in' type='u'/></method>
  <method name='GetCapabilities'><arg direction='out' type='as'/></method>
  <method name='GetServerInformation'>
    <arg direction='out' type='s'/><arg direction='out' type='s'/><arg direction='out' type='s'/>
    <arg direction='out' type='s'/>
  </method>
</interface></node>)";

std::FILE* shown = nullptr;
guint32 lastId = 0;

void OnCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
            GDBusMethodInvocation* invocation, gpointer) {
    const std::string name = method;
    if (name == "Notify") {
        // The "&s" format lends pointers into parameters: they are not freed, and the text is
        // copied into the line below.
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        g_variant_get_child(parameters, 0, "&s", &app);
        g_variant_get_child(parameters, 1, "u", &replaces);
        g_variant_get_child(parameters, 2, "&s", &icon);
        g_variant_get_child(parameters, 3, "&s", &summary);
        g_variant_get_child(parameters, 4, "&s", &body);
        // dump() escapes line breaks inside the texts, so one notification stays one line.
        const std::string line = nlohmann::json{{"app", app}, {"summary", summary}, {"body", body}}.dump() + "\n";
        std::fputs(line.c_str(), shown);
        // Flushed before the reply, so whoever has the reply can already read the line in the
        // file.
        std::fflush(shown);
        // Counts from 1, and a notification that replaces another gets a new id too.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++lastId));
    } else if (name == "GetCapabilities") {
        const char* capabilities[] = {"body", nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
    } else if (name == "GetServerInformation") {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "tests", "spider", "1.0", "1.2"));
    } else {
        // CloseNotification, the one method left, returns nothing, but its caller still needs an
        // empty reply to stop waiting.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The file is opened only when the argument count is right; append mode keeps the lines
    // already there.
    if (argc != 2 || !(shown = std::fopen(argv[1], "a"))) {
        std::fprintf(stderr, "usage: %s FILE (a file it can append to)\n", argv[0]);
        return 2;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    GDBusNodeInfo* node = bus ? g_dbus_node_info_new_for_xml(kInterface, &error) : nullptr;
    static const GDBusInterfaceVTable vtable{OnCall, nullptr, nullptr, {}};
    if (!node ||
        !g_dbus_connection_register_object(bus, kPath, node->interfaces[0], &vtable, nullptr, nullptr, &error)) {
        std::fprintf(stderr, "no session bus to serve on: %s\n", error ? error->message : "?");
        return 1;
    }
    // Without flags, a name that is already owned puts this process in the queue and calls the
    // second callback, which exits instead of waiting unannounced.
    g_bus_own_name_on_connection(
        bus, kName, G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const char*, gpointer) {
            std::puts("ready");
            // Standard output to a pipe is buffered, so without the flush the reader would not see
            // the word.
            std::fflush(stdout);
        },
        [](GDBusConnection*, const char*, gpointer) {
            std::fputs("the name is taken\n", stderr);
            std::exit(1);
        },
        nullptr, nullptr);
    // Nothing quits this loop, so the service runs until it exits from a callback or is ended from
    // outside.
    g_main_loop_run(g_main_loop_new(nullptr, FALSE));
}
