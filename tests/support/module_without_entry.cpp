// A module that loads but does not offer the tray program's entry: the
// loader's test puts it where the program looks for its tray module.
extern "C" int tagvale_test_module_without_entry() {
  return 0;
}
