// The calls from the browser backend's C++ into its JavaScript libraries (js/*.js),
// declared once. Each library is a thin hand-over of one browser service; strings come
// back as malloc'd UTF-8 that the caller frees (see take_js_string).
#pragma once

#include <string>

extern "C" {

// js/library_tpw_pictures.js: a picture decoded by the browser into a WebGL texture.
// Starts fetching `url`, decoding it as soon as it arrives when `wanted` (else only
// once asked for its texture); returns the slot to ask about.
int tpw_picture_request(const char* url, int wanted);
// > 0: the texture's GL name (width and height in out[0], out[1]); 0: still loading or
// decoding; -1: the file did not load or decode.
int tpw_picture_texture(int slot, int* out);
// Forgets every texture (the WebGL context was lost); the fetched bytes stay.
void tpw_pictures_forget_textures();

// js/library_tpw_text.js: labels drawn by the browser's canvas text with the game's font.
// 1 when the font's glyphs for `text` are in; else 0, and the part holding them is asked for.
int tpw_text_ready(const char* text);
// 1 once a font has arrived since the last call.
int tpw_text_arrived();
// Fetches the font's rest ahead, before any label needs it.
void tpw_text_fetch_rest();
// The advance width of `text` in pixels at `pixels` size.
double tpw_text_measure(const char* text, double pixels);
// The distance between two lines at `pixels` size.
double tpw_text_line_skip(double pixels);
// `lines` (joined by "\n") drawn white into a new texture, aligned 0 left, 1 center,
// 2 right; width and height in out[0], out[1]. Returns the GL name, 0 on failure.
int tpw_text_texture(const char* lines, double pixels, int align, int* out);
// Forgets the texture `name` of a lost WebGL context.
void tpw_text_forget(int name);

// js/library_tpw_audio.js: Web Audio, unlocked by the first touch, click or key.
// Names the clips: `base` + NAME + `extension` for each of the comma-separated names.
void tpw_audio_setup(const char* base, const char* names, const char* extension);
// Starts fetching the clips (once; after the first screen, which needs none).
void tpw_audio_fetch();
// Starts the clip over whatever plays; 1 when it started, 0 when audio is still locked
// or the clip is not decoded yet (then it is not heard).
int tpw_audio_play(const char* name);
// Mutes (1) or unmutes (0) the game's sound at once: what plays stops being heard and
// nothing new starts until unmuted.
void tpw_audio_mute(int muted);
// 1 once the player's first touch, click or key has unlocked the page's audio.
int tpw_audio_unlocked(void);

// js/library_tpw_device.js: language, reachability, date, links, the compass.
char* tpw_language();  // navigator.language, malloc'd
int tpw_online();
// 1 when the page is on a computer (a fine pointer that hovers), 0 on a touch-only phone.
int tpw_keyboard();
// out: year, month (1-12), day of the local date.
void tpw_local_date(int* out);
// Opens `url` in a new tab, detached from this page.
void tpw_open_url(const char* url);
// The last orientation event: out[0] compass (or NaN), out[1] alpha (or NaN),
// returns 1 when alpha is absolute. Listens from the first call on.
int tpw_orientation(double* out);

// js/library_tpw_storage.js: the page's IndexedDB values (localStorage where it has none),
// each change one transaction. get: malloc'd "v" + value, "m" (missing) or "u" + why it
// cannot be read. The changes answer done(self, ticket, error or null) once on the disk.
typedef void (*tpw_storage_done)(void* self, int ticket, const char* error);
char* tpw_storage_get(const char* key);
void tpw_storage_set(const char* key, const char* value, tpw_storage_done done, void* self, int ticket);
void tpw_storage_remove(const char* key, tpw_storage_done done, void* self, int ticket);
void tpw_storage_move(const char* key, const char* to, tpw_storage_done done, void* self, int ticket);
// 1 when this tab owns the game's storage (the page took the Web Lock before the program
// started), 0 when another tab of the game holds it.
int tpw_storage_owner(void);

// js/library_tpw_screen.js: the phone's screen.
// The safe area's insets in CSS pixels: out[0] left, out[1] top, out[2] right, out[3] bottom.
void tpw_screen_safe_insets(double* out);
// Asks for full screen and a landscape lock; call from inside a touch's handler. A
// refusal is taken silently.
void tpw_screen_ask_full_screen();
// 1 while the page is in full screen.
int tpw_screen_is_full_screen();
// Lays the turn-the-phone prompt (the picture at `picture_url` over `text`) on the page,
// shown while a touch screen is held upright. Its picture is fetched once the phone is
// held upright or tpw_screen_turn_prompt_fetch() is called, whichever comes first.
void tpw_screen_turn_prompt(const char* picture_url, const char* text);
// Fetches the prompt's picture now (once the first screen stands: it must not compete
// with what that screen draws, and must be there when the phone turns without network).
void tpw_screen_turn_prompt_fetch();

// js/library_tpw_ads.js: the Ad Placement API and AdSense display units. Every answer
// goes back at once to tpw_ads_event(page, answer, id, text) (see web_networks.cpp).
// Adds the script at `address` for the publisher `client` (its test attribute when
// `test`) and sets adBreak / adConfig to queue their calls until it has loaded.
void tpw_ads_load(void* page, const char* address, const char* client, int test);
// adConfig({preloadAdBreaks: 'on', sound, onReady}).
void tpw_ads_configure(int sound);
// adBreak({type: 'next', name, beforeAd, afterAd, adBreakDone}) answering under `id`.
void tpw_ads_break(int id, const char* name);
// A display unit of `slot` in a box laid over the page at the CSS pixels given; its
// data-ad-status is answered once it is set.
void tpw_ads_banner_show(int id, const char* client, const char* slot, int test, double left, double top,
                         double width, double height);
void tpw_ads_banner_place(int id, double left, double top, double width, double height);
void tpw_ads_banner_remove(int id);

// js/library_tpw_consent.js: an IAB TCF v2.2 consent platform. Adds its script and then
// __tcfapi('addEventListener', 2, callback); each callback answers
// tpw_consent_tc_data, a script that does not load or defines no __tcfapi
// tpw_consent_event(page, 0, why).
void tpw_consent_load(void* page, const char* address);
// __tcfapi(command, 2, callback): answers tpw_consent_event(page, 1 or 2, null) for
// success or not.
void tpw_consent_reopen(void* page, const char* command);

// js/library_tpw_page.js: telling the page about the game.
// Sets the page's language (the lang attribute) to the game's.
void tpw_page_language(const char* lang);
// The first frame has been drawn (the page's start-up mark "tp-first-frame").
void tpw_page_first_frame();
// The first frame with every picture it draws (the mark "tp-first-screen").
void tpw_page_first_screen();
// The first frame of the scene `name` with every picture it draws (the mark
// "tp-complete-NAME").
void tpw_page_scene_complete(const char* name);
// Test switches the page set for this run before the program started
// (window.tpSettings, an object of setting names and values), as lines of KEY=VALUE for
// the settings' overrides; malloc'd, empty for none.
char* tpw_page_settings();
// Keeps a history entry of the game's own on top of the page (from the player's first
// touch, click or key on: browsers skip entries made before) and calls `back(user)` when
// the back gesture takes it: 1 puts the entry back (a pop-up closed or kept), 0 lets the
// page go back.
void tpw_page_watch_back(int (*back)(void*), void* user);
}

namespace tp::web {

// Takes a string made by a JavaScript library and frees it; null reads as empty.
std::string take_js_string(char* s);

}  // namespace tp::web
