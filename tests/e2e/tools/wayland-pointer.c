// A pointer for end-to-end tests under a compositor without input devices: a virtual pointer
// (the wlroots virtual-pointer protocol, version 1) that moves where standard input says. Each
// line "X Y" moves it to that point of the output, in the output's logical pixels; the program
// answers each with "ok" once the compositor has handled the move. At the end of input the pointer
// goes, and with it the seat's pointer.
//
// Usage: wayland-pointer WIDTH HEIGHT   (the output's size in logical pixels)
//
// The protocol's two interfaces are written out here rather than generated from its XML, which
// Debian does not install; only the requests this program sends matter, in the protocol's order.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

static const struct wl_interface zwlr_virtual_pointer_v1_interface;

static const struct wl_interface* create_types[] = {&wl_seat_interface,
                                                    &zwlr_virtual_pointer_v1_interface};
static const struct wl_interface* no_types[] = {NULL, NULL, NULL, NULL, NULL};

static const struct wl_message manager_requests[] = {
    {"create_virtual_pointer", "?on", create_types},
    {"destroy", "", no_types},
};
static const struct wl_interface zwlr_virtual_pointer_manager_v1_interface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, manager_requests, 0, NULL};

static const struct wl_message pointer_requests[] = {
    {"motion", "uff", no_types},   {"motion_absolute", "uuuuu", no_types},
    {"button", "uuu", no_types},   {"axis", "uuf", no_types},
    {"frame", "", no_types},       {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types}, {"axis_discrete", "uufi", no_types},
    {"destroy", "", no_types},
};
static const struct wl_interface zwlr_virtual_pointer_v1_interface = {
    "zwlr_virtual_pointer_v1", 1, 9, pointer_requests, 0, NULL};

enum { kMotionAbsolute = 1, kFrame = 4, kDestroy = 8 };

static struct wl_proxy* manager;
static struct wl_seat* seat;

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
    manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
  else if (!seat && strcmp(interface, wl_seat_interface.name) == 0)
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}
static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}
static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const unsigned width = (unsigned)atoi(argv[1]), height = (unsigned)atoi(argv[2]);
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "wayland-pointer: no compositor\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (!manager || !seat) {
    fprintf(stderr, "wayland-pointer: the compositor offers no virtual pointers\n");
    return 1;
  }
  struct wl_proxy* pointer =
      wl_proxy_marshal_flags(manager, 0, &zwlr_virtual_pointer_v1_interface, 1, 0, seat, NULL);
  wl_display_roundtrip(display);
  printf("ok\n");
  fflush(stdout);

  char line[128];
  unsigned time = 0;
  while (fgets(line, sizeof line, stdin)) {
    unsigned x = 0, y = 0;
    if (sscanf(line, "%u %u", &x, &y) != 2) continue;
    time += 10;
    wl_proxy_marshal_flags(pointer, kMotionAbsolute, NULL, 1, 0, time, x, y, width, height);
    wl_proxy_marshal_flags(pointer, kFrame, NULL, 1, 0);
    if (wl_display_roundtrip(display) < 0) return 1;
    printf("ok\n");
    fflush(stdout);
  }
  wl_proxy_marshal_flags(pointer, kDestroy, NULL, 1, WL_MARSHAL_FLAG_DESTROY);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
