// JSON text of the train catalogue, written by hand to keep the generator free of extra libraries.
#include "catalogue.h"

#include <sstream>

namespace assetgen {
namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        // A quote or backslash gets a backslash before it, so a name holding one can't end the
        // JSON string early.
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

}  // namespace

// The numbers are positions counted from zero, such as trains/c2_t0_e1. Reordering categories or
// trains therefore changes which picture an id means.
std::string trainPictureId(int c, int t, int e) {
    return "trains/c" + std::to_string(c) + "_t" + std::to_string(t) + "_e" + std::to_string(e);
}

std::string rightFacingPictureId(int c, int t, int e) { return trainPictureId(c, t, e) + "_r"; }

std::string catalogueJson(const std::vector<Category>& categories) {
    std::ostringstream o;
    o << "{\n  \"categorys\": [\n";
    for (size_t c = 0; c < categories.size(); ++c) {
        o << "    {\n      \"categoryName\": " << quoted(categories[c].name) << ",\n      \"types\": [\n";
        const auto& trains = categories[c].trains;
        for (size_t t = 0; t < trains.size(); ++t) {
            o << "        {\n          \"TypeName\": " << quoted(trains[t].name) << ",\n          \"elements\": [\n";
            // Every train gets exactly four elements, and e serves both as the t_ID and as the
            // picture's last number.
            for (int e = 0; e < 4; ++e) {
                o << "            {\"t_ID\": " << e
                  << ", \"t_Sprite\": " << quoted(trainPictureId(static_cast<int>(c), static_cast<int>(t), e)) << "}"
                  << (e < 3 ? "," : "") << "\n";
            }
            // JSON allows no comma after the last item, so each level writes one only when another
            // follows. An empty list still gives a valid empty array.
            o << "          ]\n        }" << (t + 1 < trains.size() ? "," : "") << "\n";
        }
        o << "      ]\n    }" << (c + 1 < categories.size() ? "," : "") << "\n";
    }
    o << "  ]\n}\n";
    return o.str();
}

}  // namespace assetgen
