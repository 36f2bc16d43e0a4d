// Asset generator: draws every picture and synthesises every sound of the game into an assets folder.
// Usage: assetgen <assets-folder> [--contact-sheet FILE.png]
// The contact sheet shows every train at board size, for checking the pictures by eye.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ad_pictures.h"
#include "app_icon.h"
#include "atlas.h"
#include "catalogue.h"
#include "decor.h"
#include "key_art.h"
#include "menus_art.h"
#include "notice_art.h"
#include "png_writer.h"
#include "progress_art.h"
#include "sounds.h"
#include "startday_art.h"
#include "trains.h"
#include "ui.h"
#include "wav_writer.h"
#include "webp_writer.h"
#include "web_icons.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Every train as it stands on the board: icon, then three cars of about 200x100 each.
Canvas contactSheet(const std::vector<Category>& categories) {
    // Each train takes a row of 110 pixels and its car picture is 100 high, so the 5 added to y
    // leaves a gap of 5 above and below. The height is fixed at 12 rows, 1320 pixels: a thirteenth
    // train would start at y = 1325, below the sheet, so this count has to grow with the
    // catalogue.
    const int rowH = 110, rows = 12;
    Canvas sheet(170 + 3 * 204, rows * rowH);
    sheet.clear(hex(0xdfe9d8));
    int row = 0;
    for (const auto& cat : categories) {
        for (const auto& lv : cat.trains) {
            float y = row * rowH + 5.0f;
            // The icon is 40 high beside cars of 100, so 30 down puts both middles at y + 50.
            sheet.blit(drawIcon(lv), 4, y + 30, 160, 40);
            for (int e = 0; e < 3; ++e) sheet.blit(drawCar(lv, e), 170 + e * 204.0f, y, 200, 100);
            ++row;
        }
    }
    return sheet;
}

// The web game's atlas pages: the pictures its title draws, one page per language, which
// the page fetches beside the program (a phone then fetches and decodes one file).
const std::vector<std::pair<std::string, std::vector<std::string>>> kAtlasPages = {
    {"title_j",
     {"ui/title_bg", "ui/title_plate", "ui/bunting_j", "ui/sparkle", "ui/howto_btn", "ui/settings_btn",
      "ui/start_btn_j"}},
    {"title_e",
     {"ui/title_bg", "ui/title_plate", "ui/bunting_e", "ui/sparkle", "ui/howto_btn", "ui/settings_btn",
      "ui/start_btn_e"}},
};

bool inAtlas(const std::string& id) {
    // Ids must match exactly. A picture listed on both pages still answers true once, and each
    // page later looks up the same stored copy.
    return std::any_of(kAtlasPages.begin(), kAtlasPages.end(), [&](const auto& page) {
        return std::find(page.second.begin(), page.second.end(), id) != page.second.end();
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--contact-sheet")) {
        std::fprintf(stderr, "usage: %s <assets-folder> [--contact-sheet FILE.png]\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    // The file streams below do not create folders, so a picture id with a new prefix needs its
    // folder made here. Folders that already exist are fine; a real failure throws and ends the
    // program.
    fs::create_directories(root / "pictures" / "trains");
    fs::create_directories(root / "pictures" / "ui");
    fs::create_directories(root / "pictures" / "ads");
    fs::create_directories(root / "sounds");
    fs::create_directories(root / "icon");
    fs::create_directories(root / "web");
    fs::create_directories(root / "atlas");

    // Paths are added even when their write failed, so the check at the end looks at every
    // intended file. A failure only turns ok to false and the run goes on, so one run reports all
    // the problems.
    std::vector<fs::path> written;
    bool ok = true;
    std::map<std::string, Canvas> forAtlas;
    auto png = [&](const std::string& id, const Canvas& cv) {
        // The atlas is packed after all pictures are drawn, and by then the lists they came from
        // are gone, so a copy is kept here. Should an id come twice, the map keeps the first
        // picture while the file holds the last.
        if (inAtlas(id)) forAtlas.emplace(id, cv);
        fs::path p = root / "pictures" / (id + ".png");
        if (!writePng(p.string(), cv)) {
            std::fprintf(stderr, "cannot write %s\n", p.string().c_str());
            ok = false;
        }
        written.push_back(p);
    };

    const auto categories = catalogue();
    for (size_t c = 0; c < categories.size(); ++c) {
        for (size_t t = 0; t < categories[c].trains.size(); ++t) {
            const Livery& lv = categories[c].trains[t];
            for (int e = 0; e < 3; ++e) {
                // Elements 0 to 2 are the cars and 3 is the icon. With the three right-facing
                // cars, each train gives seven files.
                png(trainPictureId((int)c, (int)t, e), drawCar(lv, e));
                png(rightFacingPictureId((int)c, (int)t, e), drawCar(lv, e, Facing::Right));
            }
            png(trainPictureId((int)c, (int)t, 3), drawIcon(lv));
        }
    }
    {
        fs::path p = root / "catalogue.json";
        // Leaving this block closes the stream and flushes it, which has to happen before the size
        // check at the end reads the file.
        std::ofstream f(p);
        f << catalogueJson(categories);
        if (!f) ok = false;
        written.push_back(p);
    }
    for (const auto& [id, cv] : interfacePictures()) png(id, cv);
    for (const auto& [id, cv] : adPictures()) png(id, cv);
    for (const auto& [id, cv] : decorPictures()) png(id, cv);
    for (const auto& [id, cv] : menuPictures()) png(id, cv);
    for (const auto& [id, cv] : startdayPictures()) png(id, cv);
    for (const auto& [id, cv] : progressPictures()) png(id, cv);
    for (const auto& [id, cv] : noticePictures()) png(id, cv);
    for (const auto& [id, cv] : keyPictures()) png(id, cv);
    {
        std::string lines = "# The web game's atlas pages: PAGE PICTURE X Y W H, the picture's pixels in PAGE.webp\n";
        for (const auto& [name, ids] : kAtlasPages) {
            std::vector<std::pair<std::string, Canvas>> pictures;
            for (const std::string& id : ids) {
                // This finds only what png() has already stored, so the atlas must come after all
                // the picture loops. A missing picture is left out, the page is packed from the
                // rest, and the program ends with 1.
                const auto it = forAtlas.find(id);
                if (it == forAtlas.end()) {
                    std::fprintf(stderr, "atlas page %s: no picture %s\n", name.c_str(), id.c_str());
                    ok = false;
                    continue;
                }
                pictures.emplace_back(id, it->second);
            }
            const AtlasPage page = packAtlas(name, pictures);
            fs::path p = root / "atlas" / (name + ".webp");
            if (!writeLosslessWebp(p.string(), page.rgba, page.width, page.height)) {
                std::fprintf(stderr, "cannot write %s\n", p.string().c_str());
                ok = false;
            }
            written.push_back(p);
            // Lines follow the order of the ids above, not the packing order by height. The
            // tallest picture has X and Y of 2, because its border takes the first two pixels.
            lines += atlasLines(page);
        }
        fs::path p = root / "atlas" / "pages.txt";
        std::ofstream f(p);
        f << lines;
        if (!f) ok = false;
        written.push_back(p);
    }
    // The game's icon, outside pictures/: the window and the desktop's menus show it,
    // the scenes never draw it.
    for (const auto& [size, cv] : appIcons()) {
        // Written directly, since png() would put it under pictures and offer it to the atlas.
        fs::path p = root / "icon" / ("trainpuzzle_" + std::to_string(size) + ".png");
        if (!writePng(p.string(), cv)) {
            std::fprintf(stderr, "cannot write %s\n", p.string().c_str());
            ok = false;
        }
        written.push_back(p);
    }
    // The same icon for the web app: its manifest, the home screens and the tab.
    for (const auto& [name, cv] : webIcons()) {
        fs::path p = root / "web" / (name + ".png");
        if (!writePng(p.string(), cv)) {
            std::fprintf(stderr, "cannot write %s\n", p.string().c_str());
            ok = false;
        }
        written.push_back(p);
    }
    for (const auto& [name, samples] : soundEffects()) {
        fs::path p = root / "sounds" / (name + ".wav");
        if (!writeWav(p.string(), samples)) {
            std::fprintf(stderr, "cannot write %s\n", p.string().c_str());
            ok = false;
        }
        written.push_back(p);
    }

    // Sanity check: every file we meant to write is there and not empty.
    uintmax_t total = 0;
    for (const auto& p : written) {
        std::error_code ec;
        // With an error code, a missing file is reported here instead of throwing. A file left by
        // an earlier run passes this check, so a failed write still counts through ok.
        uintmax_t size = fs::file_size(p, ec);
        if (ec || size == 0) {
            std::fprintf(stderr, "missing or empty: %s\n", p.string().c_str());
            ok = false;
            continue;
        }
        total += size;
    }
    // The sheet is drawn only when asked for, at the path as given rather than under the assets
    // folder, and it is not in the totals printed below.
    if (argc == 4 && !writePng(argv[3], contactSheet(categories))) ok = false;
    std::printf("%zu files, %ju bytes\n", written.size(), total);
    return ok ? 0 : 1;
}
