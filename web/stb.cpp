// The stb libraries' implementations for the web build. Debian's libstb holds them for the
// desktop; for the web they are compiled here from the same headers. The rectangle packer comes
// before the font rasteriser, as in libstb: without it stb_truetype falls back on a packer of its
// own whose stbrp_rect has another layout than the one the glyph baker packs with.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
