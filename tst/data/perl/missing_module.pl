# Needs a module that is not installed.
use Orvane::No::Such::Module;
1;
