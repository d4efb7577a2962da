// The stb libraries' implementations for the web build. Debian's libstb holds them for the
// desktop; for the web they are compiled here from the same headers.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
