! The loops of bench_mathematics under gfortran: 10**7 calls of one
! intrinsic, or RANDOM_NUMBER over a 10**6-element array ten times.
program mathematics
  implicit none
  integer, parameter :: calls = 10000000, nargs = 1000, narray = 1000000
  real :: xr(nargs), yr(nargs)
  double precision :: xd(nargs), yd(nargs), s, lo, hi
  real, allocatable :: ar(:)
  double precision, allocatable :: ad(:)
  character(len=16) :: name
  integer :: i, k, pass

  call get_command_argument(1, name)
  if (name == '') name = 'sqrt_d'
  if (name(1:4) == 'sqrt' .or. name(1:3) == 'log') then
    lo = 0.01d0; hi = 100d0
  else
    lo = -10d0; hi = 10d0
  end if
  do i = 1, nargs
    xd(i) = lo + (hi - lo) * ((i - 1) + 0.5d0) / nargs
    yd(i) = lo + (hi - lo) * (mod((i - 1) * 7919, nargs) + 0.5d0) / nargs
  end do
  xr = real(xd); yr = real(yd)
  s = 0
  select case (name)
  case ('sqrt_r')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + sqrt(xr(k)); end do
  case ('sqrt_d')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + sqrt(xd(k)); end do
  case ('exp_r')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + exp(xr(k)); end do
  case ('exp_d')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + exp(xd(k)); end do
  case ('log_r')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + log(xr(k)); end do
  case ('log_d')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + log(xd(k)); end do
  case ('sin_r')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + sin(xr(k)); end do
  case ('sin_d')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + sin(xd(k)); end do
  case ('atan2_r')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + atan2(yr(k), xr(k)); end do
  case ('atan2_d')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + atan2(yd(k), xd(k)); end do
  case ('random_r')
    allocate(ar(narray))
    call random_seed()
    do pass = 1, 10
      call random_number(ar); s = s + ar(narray / 2)
    end do
  case ('random_d')
    allocate(ad(narray))
    call random_seed()
    do pass = 1, 10
      call random_number(ad); s = s + ad(narray / 2)
    end do
  case default
    write (0, *) 'unknown case ', trim(name)
    stop 2
  end select
  print '(a, 1x, g14.6)', trim(name), s
end program mathematics
