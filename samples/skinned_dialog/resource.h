/* Identifiers shared by skinned_dialog.rc and skinned_dialog.c. */
#ifndef SKINNED_DIALOG_RESOURCE_H
#define SKINNED_DIALOG_RESOURCE_H

/* Dialog templates for the frame and its two pages; 110 is RCDATA icon bytes. */
#define IDD_SKINNED_DIALOG 100
#define IDD_PAGE_GENERAL 101
#define IDD_PAGE_ABOUT 102
#define IDR_GENERAL_ICON 110

#define IDC_NAME 1001
#define IDC_REMEMBER 1002
/* Keep 1003 and 1004 adjacent: CheckRadioButton treats that id range as one radio group. */
#define IDC_SYSTEM_COLOUR 1003
#define IDC_PAPER_COLOUR 1004
#define IDC_HELLO 1005

#endif
