// The program's own resources: menu bar 20, the accelerator table
// "MyAcclerators", the frame's dialogs, the toolbar and About bitmaps, the
// program and About icons (1, 400), the string table, and the built-in joint
// modules' dialogs and pictures. Registered once at start-up, before any
// window is made.
#pragma once

void resources_register();

// Bitmap ids of the toolbar images, in image-index order 0 to 12.
inline constexpr int TOOLBAR_IMAGE_COUNT = 13;
extern const int toolbarBitmapIds[TOOLBAR_IMAGE_COUNT];

// Parts of the registration, each in its own file.
void resources_register_menu();
void resources_register_accelerators();
void resources_register_dialogs();
void resources_register_bitmaps();
void resources_register_strings();
// The joint modules' dialogs, one file each.
void resources_register_miter_dialog();
// The joint modules' pictures, thumbnails and icons, one file each.
void resources_register_miter_bitmaps();
void resources_register_node_bitmaps();

// The miter's prompt-tab picture and thumbnail (bitmaps) and its joint
// windows' small icon, with the sizes they are drawn at.
inline constexpr int MITER_PICTURE_ID = 125;
inline constexpr int MITER_THUMBNAIL_ID = 126;
inline constexpr int MITER_ICON_ID = 424;
inline constexpr int MITER_PICTURE_WIDTH = 340;
inline constexpr int MITER_PICTURE_HEIGHT = 260;
inline constexpr int MITER_THUMBNAIL_SIZE = 64;
inline constexpr int MITER_ICON_SIZE = 16;

// The node dialog's row-button bitmaps (move up, move down, delete), square.
inline constexpr int NODE_BUTTON_UP_ID = 144;
inline constexpr int NODE_BUTTON_DOWN_ID = 145;
inline constexpr int NODE_BUTTON_DELETE_ID = 146;
inline constexpr int NODE_BUTTON_BITMAP_SIZE = 16;
