// The web page's font is cut to the characters of the game's texts; every text a
// screen can show (each string literal of the sources, log lines aside) must draw
// with it, glyph by glyph.
#include "Runtime/UI/Text/Utf8.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(CutFontTest, EveryTextTheGameShowsDrawsWithTheCutFont) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(FISH_CUT_FONT, 24);
    ASSERT_TRUE(font) << TTF_GetError();
    std::ifstream texts(FISH_SHOWN_TEXTS);
    ASSERT_TRUE(texts) << FISH_SHOWN_TEXTS;
    int lines = 0;
    for (std::string line; std::getline(texts, line); ++lines) {
        for (std::size_t pos = 0; pos < line.size();) {
            const rt::utf8::CodePoint cp = rt::utf8::Decode(line, pos);
            pos += cp.length;
            if (cp.value >= 0x20 && cp.value != 0x7F) {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp.value))
                    << "no glyph for U+" << std::hex << static_cast<unsigned>(cp.value) << " in \"" << line
                    << '"';
            }
        }
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        EXPECT_TRUE(drawn) << line;
        SDL_FreeSurface(drawn);
    }
    EXPECT_GT(lines, 500) << "the texts of every screen";
    TTF_CloseFont(font);
    TTF_Quit();
}
