// Settings files (.kxs): every user setting written as one element of a
// "settings" block, and such a file applied to the settings map.
#pragma once

// Results of settings_read.
enum SettingsFileRead : int {
    SETTINGS_READ = 0,
    SETTINGS_CANNOT_OPEN = 1,
    SETTINGS_NOT_PRODUCT = 2,  // the root is neither "tubrix" nor "korvadex"
};

// Writes every setting without PF_HIDDEN in map order, lines ending in
// CR LF. The bytes go through a temporary file, so a failed write keeps any
// earlier file whole. 0 written; 1 not written (nothing is shown).
int settings_write(const char* path);

// Applies the file to the settings map: of the root's first three children,
// each "settings" element has its children set key -> value (Param::set,
// flags 0). Keys the map does not hold are skipped, and so is the transient
// "DOINGPRINTNOW", which no file may set. Joints are not refreshed here.
int settings_read(const char* path);
