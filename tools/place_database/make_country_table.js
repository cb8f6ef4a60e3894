#!/usr/bin/env node
// Writes the country name table data/places/country_names.tsv, run by hand
// when the table changes (the output is committed and read over):
//
//   node make_country_table.js > ../../data/places/country_names.tsv
//
// Each row: the English name (the key a place line's country field is
// compared with), the German name, and the ISO 3166-1 code that the place
// database tool maps onto that row ("-" for the rows no single code stands
// for). German names come from i18n-iso-countries (its common alias where it
// has one) unless fixed below.
'use strict';
const countries = require('i18n-iso-countries');

// The table in its order: English name and ISO code.
const ROWS = [
  ['Afghanistan', 'AF'], ['Albania', 'AL'], ['Algeria', 'DZ'], ['American Samoa', 'AS'],
  ['Andorra', 'AD'], ['Angola', 'AO'], ['Anguilla', 'AI'], ['Antarctica', 'AQ'],
  ['Antigua and Barbuda', 'AG'], ['Argentina', 'AR'], ['Armenia', 'AM'], ['Aruba', 'AW'],
  ['Australia', 'AU'], ['Austria', 'AT'], ['Azerbaijan', 'AZ'], ['Bahamas', 'BS'],
  ['Bahrain', 'BH'], ['Bangladesh', 'BD'], ['Barbados', 'BB'], ['Belarus', 'BY'],
  ['Belgium', 'BE'], ['Belize', 'BZ'], ['Benin', 'BJ'], ['Bermuda', 'BM'],
  ['Bhutan', 'BT'], ['Bolivia', 'BO'], ['Bosnia and Herzegovina', 'BA'], ['Botswana', 'BW'],
  ['Brazil', 'BR'], ['British Virgin Islands', 'VG'], ['Brunei', 'BN'], ['Bulgaria', 'BG'],
  ['Burkina Faso', 'BF'], ['Burundi', 'BI'], ['Cambodia', 'KH'], ['Cameroon', 'CM'],
  ['Canada', 'CA'], ['Cape Verde', 'CV'], ['Cayman Islands', 'KY'],
  ['Central African Republic', 'CF'], ['Chad', 'TD'], ['Chile', 'CL'], ['China', 'CN'],
  ['Colombia', 'CO'], ['Comoros', 'KM'], ['Congo', 'CG'], ['Congo (Dem. Rep.)', 'CD'],
  ['Cook Islands', 'CK'], ['Costa Rica', 'CR'], ['Croatia', 'HR'], ['Cuba', 'CU'],
  ['Cyprus', 'CY'], ['Czech Republic', 'CZ'], ['Denmark', 'DK'], ['Djibouti', 'DJ'],
  ['Dominica', 'DM'], ['Dominican Republic', 'DO'], ['East Timor', 'TL'], ['Ecuador', 'EC'],
  ['Egypt', 'EG'], ['El Salvador', 'SV'], ['Equatorial Guinea', 'GQ'], ['Eritrea', 'ER'],
  ['Estonia', 'EE'], ['Ethiopia', 'ET'], ['External Territories of Australia', '-'],
  ['Falkland Islands', 'FK'], ['Faroe Islands', 'FO'], ['Fiji', 'FJ'], ['Fiji Islands', '-'],
  ['Finland', 'FI'], ['France', 'FR'], ['French Guiana', 'GF'], ['French Polynesia', 'PF'],
  ['French Southern Territories', 'TF'], ['Gabon', 'GA'], ['Gambia', 'GM'], ['Georgia', 'GE'],
  ['Germany', 'DE'], ['Ghana', 'GH'], ['Gibraltar', 'GI'], ['Greece', 'GR'],
  ['Greenland', 'GL'], ['Grenada', 'GD'], ['Guadeloupe', 'GP'], ['Guam', 'GU'],
  ['Guatemala', 'GT'], ['Guernsey and Alderney', 'GG'], ['Guinea', 'GN'],
  ['Guinea-Bissau', 'GW'], ['Guyana', 'GY'], ['Haiti', 'HT'], ['Honduras', 'HN'],
  ['Hungary', 'HU'], ['Iceland', 'IS'], ['India', 'IN'], ['Indonesia', 'ID'], ['Iran', 'IR'],
  ['Iraq', 'IQ'], ['Ireland', 'IE'], ['Israel', 'IL'], ['Italy', 'IT'], ['Ivory Coast', 'CI'],
  ['Jamaica', 'JM'], ['Japan', 'JP'], ['Jersey', 'JE'], ['Jordan', 'JO'], ['Kazakhstan', 'KZ'],
  ['Kenya', 'KE'], ['Kiribati', 'KI'], ['Korea (North)', 'KP'], ['Korea (South)', 'KR'],
  ['Kosovo', 'XK'], ['Kuwait', 'KW'], ['Kyrgyzstan', 'KG'], ['Laos', 'LA'], ['Latvia', 'LV'],
  ['Lebanon', 'LB'], ['Lesotho', 'LS'], ['Liberia', 'LR'], ['Libya', 'LY'],
  ['Liechtenstein', 'LI'], ['Lithuania', 'LT'], ['Luxembourg', 'LU'], ['Macedonia', 'MK'],
  ['Madagascar', 'MG'], ['Malawi', 'MW'], ['Malaysia', 'MY'], ['Maldives', 'MV'],
  ['Mali', 'ML'], ['Malta', 'MT'], ['Isle of Man', 'IM'], ['Marshall Islands', 'MH'],
  ['Martinique', 'MQ'], ['Mauritania', 'MR'], ['Mauritius', 'MU'], ['Mayotte', 'YT'],
  ['Mexico', 'MX'], ['Micronesia', 'FM'], ['Moldova', 'MD'], ['Monaco', 'MC'],
  ['Mongolia', 'MN'], ['Montenegro', 'ME'], ['Montserrat', 'MS'], ['Morocco', 'MA'],
  ['Mozambique', 'MZ'], ['Myanmar', 'MM'], ['Namibia', 'NA'], ['Nauru', 'NR'], ['Nepal', 'NP'],
  ['Netherlands', 'NL'], ['Netherlands Antilles', '-'], ['New Caledonia', 'NC'],
  ['New Zealand', 'NZ'], ['Nicaragua', 'NI'], ['Niger', 'NE'], ['Nigeria', 'NG'],
  ['Niue', 'NU'], ['Norfolk', '-'], ['Norfolk Island', 'NF'],
  ['Northern Mariana Islands', 'MP'], ['Norway', 'NO'], ['Oman', 'OM'], ['Pakistan', 'PK'],
  ['Palau', 'PW'], ['Palestine', 'PS'], ['Panama', 'PA'], ['Papua New Guinea', 'PG'],
  ['Paraguay', 'PY'], ['Peru', 'PE'], ['Philippines', 'PH'], ['Poland', 'PL'],
  ['Portugal', 'PT'], ['Puerto Rico', 'PR'], ['Qatar', 'QA'], ['Reunion', 'RE'],
  ['Romania', 'RO'], ['Russia', 'RU'], ['Rwanda', 'RW'], ['Sahara', '-'],
  ['Saint Helena', 'SH'], ['Saint Kitts and Nevis', 'KN'], ['Saint Lucia', 'LC'],
  ['Saint Pierre and Miquelon', 'PM'], ['Saint Vincent and The Grenadines', 'VC'],
  ['Samoa', 'WS'], ['San Marino', 'SM'], ['São Tomé and Príncipe', 'ST'],
  ['Saudi Arabia', 'SA'], ['Senegal', 'SN'], ['Serbia', 'RS'], ['Serbia and Montenegro', '-'],
  ['Seychelles', 'SC'], ['Sierra Leone', 'SL'], ['Singapore', 'SG'], ['Slovakia', 'SK'],
  ['Slovenia', 'SI'], ['Smaller Territories of Chile', '-'],
  ['Smaller Territories of the UK', '-'], ['Solomon Islands', 'SB'], ['Somalia', 'SO'],
  ['South Africa', 'ZA'], ['Spain', 'ES'], ['Sri Lanka', 'LK'], ['Sudan', 'SD'],
  ['Suriname', 'SR'], ['Svalbard and Jan Mayen', 'SJ'], ['Swaziland', 'SZ'], ['Sweden', 'SE'],
  ['Switzerland', 'CH'], ['Syria', 'SY'], ['Taiwan', 'TW'], ['Tajikistan', 'TJ'],
  ['Tanzania', 'TZ'], ['Terres Australes', '-'], ['Thailand', 'TH'], ['Togo', 'TG'],
  ['Tokelau', 'TK'], ['Tonga', 'TO'], ['Trinidad and Tobago', 'TT'], ['Tunisia', 'TN'],
  ['Turkey', 'TR'], ['Turkmenistan', 'TM'], ['Turks and Caicos Islands', 'TC'],
  ['Tuvalu', 'TV'], ['Uganda', 'UG'], ['Ukraine', 'UA'], ['United Arab Emirates', 'AE'],
  ['United Kingdom', 'GB'], ['United States of America', 'US'], ['Uruguay', 'UY'],
  ['Uzbekistan', 'UZ'], ['Vanuatu', 'VU'], ['Vatican City', 'VA'], ['Venezuela', 'VE'],
  ['Vietnam', 'VN'], ['Virgin Islands of the United States', 'VI'],
  ['Wallis and Futuna', 'WF'], ['Western Sahara', 'EH'], ['Yemen', 'YE'], ['Zambia', 'ZM'],
  ['Zimbabwe', 'ZW'],
];

// German names fixed for the table (given with it, or for the rows without a
// code of their own).
const GERMAN = {
  'Afghanistan': 'Afghanistan',
  'Chad': 'Chad',
  'Yemen': 'Yemen',
  'Congo (Dem. Rep.)': 'Congo (Dem. Rep.)',
  'Austria': 'Österreich',
  'Egypt': 'Ägypten',
  'Equatorial Guinea': 'Äquatorialguinea',
  'Ethiopia': 'Äthiopien',
  'Belarus': 'Weißrussland',
  'Germany': 'Deutschland',
  'Ivory Coast': 'Elfenbeinküste',
  'Korea (South)': 'Südkorea',
  'External Territories of Australia': 'Australische Außengebiete',
  'Fiji Islands': 'Fidschi-Inseln',
  'Netherlands Antilles': 'Niederländische Antillen',
  'Norfolk': 'Norfolk',
  'Sahara': 'Sahara',
  'Serbia and Montenegro': 'Serbien und Montenegro',
  'Smaller Territories of Chile': 'Kleinere Gebiete Chiles',
  'Smaller Territories of the UK': 'Kleinere britische Gebiete',
  'Terres Australes': 'Terres Australes',
};

const ROW_COUNT = 242;
const NAME_UNITS = 39;  // a name field holds 40 units with its terminator

function fail(message) {
  process.stderr.write('make_country_table: ' + message + '\n');
  process.exit(1);
}

if (ROWS.length !== ROW_COUNT) fail(`${ROWS.length} rows, expected ${ROW_COUNT}`);
const codes = new Set();
const germanKeys = new Map();
const lines = ['# english\tgerman\tiso'];
for (const [english, code] of ROWS) {
  let german = GERMAN[english];
  if (german === undefined) {
    if (code === '-') fail(`no German name for ${english}`);
    german = countries.getName(code, 'de', {select: 'alias'});
    if (!german) fail(`i18n-iso-countries has no German name for ${code}`);
  }
  if (code !== '-') {
    if (codes.has(code)) fail(`code ${code} twice`);
    codes.add(code);
  }
  for (const name of [english, german]) {
    if (name.length > NAME_UNITS) fail(`${name} is longer than ${NAME_UNITS} units`);
    if (/[\t\r\n|]/.test(name)) fail(`${name} holds a tab, line break or bar`);
  }
  // Two rows whose German names fold alike would merge into one country
  // under German and stay two under English.
  const key = german.replace(/[ÄÖÜäöü]/g, c => 'AOUaou'['ÄÖÜäöü'.indexOf(c)]).replace(/ß/g, 'ss');
  if (germanKeys.has(key)) fail(`${english} and ${germanKeys.get(key)} fold alike in German`);
  germanKeys.set(key, english);
  lines.push(`${english}\t${german}\t${code}`);
}
process.stdout.write(lines.join('\n') + '\n');
