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
void resources_register_options_dialog();
void resources_register_frame_pictures();
// The print job's progress and page-selection dialogs and the small program icon.
void resources_register_print_dialogs();
// The joint modules' dialogs, one file each.
void resources_register_miter_dialog();
void resources_register_endcap_dialog();
void resources_register_branch_dialogs();
void resources_register_offset_dialog();
void resources_register_elbowbranch_dialog();
void resources_register_bevel_dialogs();
void resources_register_segturn_dialog();
void resources_register_repad_dialog();
void resources_register_cone_dialogs();
void resources_register_eccrdcr_dialog();
void resources_register_conereducer_dialog();
void resources_register_wye_dialogs();
// The joint modules' pictures, thumbnails and icons, one file each.
void resources_register_miter_bitmaps();
void resources_register_endcap_bitmaps();
void resources_register_branch_bitmaps();
void resources_register_node_bitmaps();
void resources_register_node_pictures();
void resources_register_offset_bitmaps();
void resources_register_elbowbranch_bitmaps();
void resources_register_bevel_bitmaps();
void resources_register_segturn_bitmaps();
void resources_register_repad_bitmaps();
void resources_register_cone_bitmaps();
void resources_register_eccrdcr_bitmaps();
void resources_register_wye_bitmaps();
void resources_register_union_bitmaps();

// The miter's prompt-tab picture and thumbnail (bitmaps) and its joint
// windows' small icon, with the sizes they are drawn at.
inline constexpr int MITER_PICTURE_ID = 125;
inline constexpr int MITER_THUMBNAIL_ID = 126;
inline constexpr int MITER_ICON_ID = 424;
inline constexpr int MITER_PICTURE_WIDTH = 340;
inline constexpr int MITER_PICTURE_HEIGHT = 260;
inline constexpr int MITER_THUMBNAIL_SIZE = 64;
inline constexpr int MITER_ICON_SIZE = 16;

// The dead end cap's prompt-tab picture, thumbnail and small icon, drawn at
// the miter's sizes.
inline constexpr int ENDCAP_PICTURE_ID = 132;
inline constexpr int ENDCAP_THUMBNAIL_ID = 133;
inline constexpr int ENDCAP_ICON_ID = 427;
inline constexpr int ENDCAP_PICTURE_WIDTH = MITER_PICTURE_WIDTH;
inline constexpr int ENDCAP_PICTURE_HEIGHT = MITER_PICTURE_HEIGHT;
inline constexpr int ENDCAP_THUMBNAIL_SIZE = MITER_THUMBNAIL_SIZE;
inline constexpr int ENDCAP_ICON_SIZE = MITER_ICON_SIZE;
// The rolling offset's prompt-tab picture, thumbnail and small icon, drawn
// at the miter's sizes.
inline constexpr int OFFSET_PICTURE_ID = 107;
inline constexpr int OFFSET_THUMBNAIL_ID = 108;
inline constexpr int OFFSET_ICON_ID = 406;
inline constexpr int OFFSET_PICTURE_WIDTH = MITER_PICTURE_WIDTH;
inline constexpr int OFFSET_PICTURE_HEIGHT = MITER_PICTURE_HEIGHT;
inline constexpr int OFFSET_THUMBNAIL_SIZE = MITER_THUMBNAIL_SIZE;
inline constexpr int OFFSET_ICON_SIZE = MITER_ICON_SIZE;
// The segmented turn's and the segmented helix's prompt-tab pictures,
// thumbnails and small icons, drawn at the miter's sizes.
inline constexpr int SEGTURN_PICTURE_ID = 111;
inline constexpr int SEGTURN_THUMBNAIL_ID = 112;
inline constexpr int SEGTURN_ICON_ID = 409;
inline constexpr int HELIX_PICTURE_ID = 113;
inline constexpr int HELIX_THUMBNAIL_ID = 114;
inline constexpr int HELIX_ICON_ID = 410;
inline constexpr int SEGTURN_PICTURE_WIDTH = MITER_PICTURE_WIDTH;
inline constexpr int SEGTURN_PICTURE_HEIGHT = MITER_PICTURE_HEIGHT;
inline constexpr int SEGTURN_THUMBNAIL_SIZE = MITER_THUMBNAIL_SIZE;
inline constexpr int SEGTURN_ICON_SIZE = MITER_ICON_SIZE;
// The branch module's pictures: the branch's prompt picture and thumbnail,
// the interference's prompt picture, thumbnail and joint-window icon.
inline constexpr int BRANCH_PICTURE_ID = 401;
inline constexpr int BRANCH_THUMBNAIL_ID = 102;
inline constexpr int INTERFERENCE_PICTURE_ID = 415;
inline constexpr int INTERFERENCE_THUMBNAIL_ID = 416;
inline constexpr int INTERFERENCE_ICON_ID = 411;
inline constexpr int BRANCH_PICTURE_WIDTH = 340;
inline constexpr int BRANCH_PICTURE_HEIGHT = 260;
inline constexpr int BRANCH_THUMBNAIL_SIZE = 64;
inline constexpr int BRANCH_ICON_SIZE = 16;
// The elbow branch's prompt pictures, thumbnails and joint-window icons, per
// class, drawn at the miter's sizes. The icons share numbers with bitmaps of
// the interference: icons and bitmaps are kept apart.
inline constexpr int ELBOWBRANCH_PICTURE_ID = 117;
inline constexpr int ELBOWBRANCH_THUMBNAIL_ID = 118;
inline constexpr int ELBOWBRANCH_ICON_ID = 415;
inline constexpr int ELBOWSIDEBRANCH_PICTURE_ID = 119;
inline constexpr int ELBOWSIDEBRANCH_THUMBNAIL_ID = 120;
inline constexpr int ELBOWSIDEBRANCH_ICON_ID = 416;
inline constexpr int ELBOWINSIDEBRANCH_PICTURE_ID = 151;
inline constexpr int ELBOWINSIDEBRANCH_THUMBNAIL_ID = 152;
inline constexpr int ELBOWINSIDEBRANCH_ICON_ID = 435;
// The bevel's and the cone bevel's prompt-tab pictures, thumbnails and
// joint-window icons, drawn at the miter's sizes.
inline constexpr int BEVEL_PICTURE_ID = 122;
inline constexpr int BEVEL_THUMBNAIL_ID = 123;
inline constexpr int BEVEL_ICON_ID = 421;
inline constexpr int CONEBEVEL_PICTURE_ID = 138;
inline constexpr int CONEBEVEL_THUMBNAIL_ID = 139;
inline constexpr int CONEBEVEL_ICON_ID = 430;
inline constexpr int BEVEL_PICTURE_WIDTH = MITER_PICTURE_WIDTH;
inline constexpr int BEVEL_PICTURE_HEIGHT = MITER_PICTURE_HEIGHT;
inline constexpr int BEVEL_THUMBNAIL_SIZE = MITER_THUMBNAIL_SIZE;
inline constexpr int BEVEL_ICON_SIZE = MITER_ICON_SIZE;
// The reinforcing pad's prompt picture, thumbnail and joint-window icon,
// drawn at the miter's sizes.
inline constexpr int REPAD_PICTURE_ID = 162;
inline constexpr int REPAD_THUMBNAIL_ID = 163;
inline constexpr int REPAD_ICON_ID = 439;
// The cone branch module's prompt pictures, thumbnails and joint-window
// icons: the cone branch's, and the cone miter's (the cone interference
// shows the miter's), drawn at the miter's sizes.
inline constexpr int CONEBRANCH_PICTURE_ID = 134;
inline constexpr int CONEBRANCH_THUMBNAIL_ID = 135;
inline constexpr int CONEBRANCH_ICON_ID = 428;
inline constexpr int CONEMITER_PICTURE_ID = 140;
inline constexpr int CONEMITER_THUMBNAIL_ID = 141;
inline constexpr int CONEMITER_ICON_ID = 431;
// The eccentric reducer's prompt-tab picture, thumbnail and joint-window
// icon, drawn at the miter's sizes.
inline constexpr int ECCRDCR_PICTURE_ID = 166;
inline constexpr int ECCRDCR_THUMBNAIL_ID = 167;
inline constexpr int ECCRDCR_ICON_ID = 441;
// The wye's and the cross's prompt-tab pictures, thumbnails and joint-window
// icons, drawn at the miter's sizes.
inline constexpr int WYE_PICTURE_ID = 128;
inline constexpr int WYE_THUMBNAIL_ID = 127;
inline constexpr int WYE_ICON_ID = 425;
inline constexpr int CROSS_PICTURE_ID = 131;
inline constexpr int CROSS_THUMBNAIL_ID = 130;
inline constexpr int CROSS_ICON_ID = 426;
// The union's prompt picture, thumbnail and joint-window icon, drawn at the
// miter's sizes.
inline constexpr int UNION_PICTURE_ID = 104;
inline constexpr int UNION_THUMBNAIL_ID = 105;
inline constexpr int UNION_ICON_ID = 403;
// The node dialog's row-button bitmaps (move up, move down, delete), square.
inline constexpr int NODE_BUTTON_UP_ID = 144;
inline constexpr int NODE_BUTTON_DOWN_ID = 145;
inline constexpr int NODE_BUTTON_DELETE_ID = 146;
inline constexpr int NODE_BUTTON_BITMAP_SIZE = 16;
// The node's and the mitered node's prompt-tab pictures, thumbnails and
// small icons, drawn at the miter's sizes.
inline constexpr int NODE_PICTURE_ID = 142;
inline constexpr int NODE_THUMBNAIL_ID = 143;
inline constexpr int NODE_ICON_ID = 432;
inline constexpr int MITERED_NODE_PICTURE_ID = 147;
inline constexpr int MITERED_NODE_THUMBNAIL_ID = 148;
inline constexpr int MITERED_NODE_ICON_ID = 433;

// The frame's own pictures: the start screen's thumbnails of an empty place,
// a project file and an unknown joint type (named bitmaps), and the small
// icons of the New Joint picker and the Options dialog.
inline constexpr int FRAME_THUMBNAIL_SIZE = 64;
inline constexpr int FRAME_ICON_SIZE = 16;
inline constexpr int PICKER_ICON_ID = 1234;
inline constexpr int OPTIONS_ICON_ID = 1235;

// The small program icon of the page-selection dialog.
inline constexpr int PROGRAM_SMALL_ICON_ID = 40;
inline constexpr int PROGRAM_SMALL_ICON_SIZE = 16;
