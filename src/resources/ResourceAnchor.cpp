// The resource library needs one source of its own; the images are compiled in beside it.
namespace ResourceAnchor {
int anchor = 0;
}
