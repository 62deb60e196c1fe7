// Keeps the support library non-empty; the helpers live beside this file.
namespace zarn_test_support {
int linked = 1;
}
