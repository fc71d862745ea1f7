#pragma once
// VeskReloadDataDelegate: a page that shows settings the pages pushed over it change; those pages reload it
// when they save (reloadControllerBelow), before they pop.
#include "platform/ui/ViewController.h"

class VeskReloadDataDelegate {
public:
    virtual ~VeskReloadDataDelegate() = default;
    virtual void reloadData() = 0;
};

// The controller directly below the page on its navigation stack reloaded, when it is such a page.
void reloadControllerBelow(platform::ViewController& page);
