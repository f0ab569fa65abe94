// Placeholder translation unit so that the library builds while its core is written.
namespace vum {
int LibraryVersion() { return 1; }
}
