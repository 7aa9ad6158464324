#pragma once
// What the page's JavaScript provides to the game (js/*.js, linked in as libraries). Texts
// are UTF-8; a text handed back through `char**` was allocated with malloc and is the
// caller's to free. Positions are canvas pixels with y down, as the canvas draws.
extern "C" {

// canvas.js: drawing into the page's canvas with its 2D context.
void chipfall_canvas_begin(float r, float g, float b);
// Sprite `index` is the picture in the file at `path` (read from the packaged files).
void chipfall_canvas_define_sprite(int index, const char* path);
void chipfall_canvas_sprite(int index, float cx, float cy, float w, float h, float rotation, float r, float g,
                            float b, float a, int flipX, int flipY, float fill, int fillMethod);
void chipfall_canvas_rect(float cx, float cy, float w, float h, float rotation, float r, float g, float b, float a);
// `points` holds x, y pairs.
void chipfall_canvas_line(const float* points, int count, float width, float r, float g, float b, float a);
void chipfall_canvas_text(const char* text, float cx, float cy, float w, float rotation, int fontSize, int align,
                          int bold, float r, float g, float b, float a);
// A rounded box: `top` blending into `bottom` downwards, an outline inside its edge.
void chipfall_canvas_box(float cx, float cy, float w, float h, float radius, const float* top, const float* bottom,
                         const float* outline, float outlineWidth);
// Until chipfall_canvas_unclip, nothing is drawn outside the box (x, y its top-left corner).
void chipfall_canvas_clip(float x, float y, float w, float h);
void chipfall_canvas_unclip();
// 1 once since the last call a picture finished loading, so what was drawn without it is stale.
int chipfall_canvas_take_stale();

// audio.js: Web Audio, started by the player's first tap or key.
void chipfall_audio_play(int id, const char* path, float volume, int loop);  // id 0: a one-shot
void chipfall_audio_stop(int id);
void chipfall_audio_volume(int id, float volume);
int chipfall_audio_playing(int id);
void chipfall_audio_pause(int id);
int chipfall_audio_resume(int id);  // 1 when a paused sound went on where it was

// storage.js: localStorage. Each returns 1 on success, and 0 (read: 0 when the key is
// missing, -1 when storage cannot be read) with the reason in *failure.
int chipfall_storage_read(const char* key, char** text);
int chipfall_storage_write(const char* key, const char* text, char** failure);
int chipfall_storage_has(const char* key);

// page.js: the rest of the page.
void chipfall_page_open_url(const char* url);
void chipfall_page_keep_awake(int on);
void chipfall_page_fail(const char* line);  // the game cannot start: say why on the page
}
